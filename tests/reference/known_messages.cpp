/*
 * Tells whether a text is one of the decoder's own messages by looking it up in a fixed table. The
 * match covers the whole text, so a different case, an added detail or an empty message makes it
 * unknown. Tests on damaged input use the answer to tell an orderly refusal from another outcome.
 */
#include "tests/reference/known_messages.h"

#include <algorithm>
#include <iterator>

namespace {

// The order has no effect on the result. Near twins such as "Only 8-bit Data is Supported" and
// "Only 8-bit data supported" are separate entries because the match is exact. A message that is
// added or reworded in the decoder needs the same change here, or the tests that meet it fail.
const char* const kDecoderMessages[] = {
    "Missing SOI Marker",
    "Missing JFIF APP0 Marker",
    "Not a JFIF file",
    "Unexpected end of file",
    "Lossless Huffman Coding Not Supported",
    "Differential Sequential Huffman Coding Not Supported",
    "Differential Progressive Huffman Coding Not Supported",
    "Differential Lossless Huffman Coding Not Supported",
    "Cannot read image - Arithmetic Coding covered by patents",
    "DHP marker not supported",
    "Unknown, unsupported, or reserved marker encountered",
    "Huffman Table Index outside range [0..3]",
    "Huffman count > 256",
    "Quantization Table Index Too Large",
    "Only 8-bit Data is Supported",
    "Invalid Quantization Table Precision",
    "Zero value in quantization table",
    "Only 8-bit data supported",
    "JFIF only supports 1 and 3 component streams",
    "Invalid Frame Size",
    "Bad Quantization Table Index",
    "Scan found before frame defined",
    "Invalid component count in scan",
    "Component Not Defined",
    "INTERNAL ERROR - Quantization Table Not Assigned",
    "Quantization Table Not Defined",
    "DC Table Not Defined",
    "AC Table Not Defined",
    "Progressive scan contains DC and AC data",
    "Missing Restart Marker",
    "Incorrect Restart Marker",
    "Bad Huffman Code Length",
    "Coefficient Index out of Range",
    "Data out of range",
    "Invalid value in input stream",
    "Error in progressive scan",
    "End of Image Marker Not Found",
    "Not reading an image",
    "Unexpected end of stream",
    "Invalid Marker in Compressed Data",
    "Invalid Marker in Compressed Stream",
    // The decoder's texts for input that the format's own checks leave open.
    "Bad Sampling Factor",
    "Unsupported Sampling Factors",
    "Image Width or Height is Zero",
    "Image Too Large",
    "Too Many Scans",
    "Too Many Frame Headers",
    "Spectral Selection out of Range",
    "DC Difference Size out of Range",
    "Out of Memory",
};

}  // namespace

bool isKnownDecoderMessage(const std::string& text) {
  // The std::string operand makes == compare characters, not addresses.
  return std::any_of(std::begin(kDecoderMessages), std::end(kDecoderMessages),
                     [&](const char* message) { return text == message; });
}
