#pragma once
// The scan decoders' fast paths: the same traversal, block decoding and restart processing
// as the straightforward code, on a FastBitReader.

#include <cstdint>

class JpegDecoder;
class JpegInputFileStream;

// The data units of a sequential scan (interleaved or one component's grid).
void decodeSequentialScanFast(JpegDecoder& decoder, JpegInputFileStream& stream);

// The DC pass of a progressive scan: a first pass when ah is 0, a refinement otherwise.
void decodeDcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream, int32_t ah, int32_t al);

// The AC pass of a progressive scan over the first scan component's own grid.
void decodeAcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream, int32_t ss, int32_t se,
                      int32_t ah, int32_t al);
