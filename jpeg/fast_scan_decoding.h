#pragma once
// The scan decoders' fast paths: the same traversal, block decoding and restart processing
// as the straightforward code, on a FastBitReader.

class JpegDecoder;
class JpegInputFileStream;
struct ScanParameters;

// The data units of a sequential scan (interleaved or one component's grid).
void decodeSequentialScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                              const ScanParameters& scan);

// The DC pass of a progressive scan: a first pass when ah is 0, a refinement otherwise.
void decodeDcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                      const ScanParameters& scan);

// The AC pass of a progressive scan over the first scan component's own grid.
void decodeAcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                      const ScanParameters& scan);
