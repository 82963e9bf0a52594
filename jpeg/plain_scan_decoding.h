#pragma once
// The scan decoders' straightforward code: block by block through the stream's own reads.

class JpegDecoder;
class JpegInputFileStream;
struct ScanParameters;

// The data units of a sequential scan (interleaved or one component's grid).
void decodeSequentialScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                               const ScanParameters& scan);

// The DC pass of a progressive scan: a first pass when ah is 0, a refinement otherwise.
void decodeDcScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                       const ScanParameters& scan);

// The AC pass of a progressive scan over the first scan component's own grid.
void decodeAcScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                       const ScanParameters& scan);
