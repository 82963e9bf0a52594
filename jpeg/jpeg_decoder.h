#pragma once
// Decodes a JFIF picture (baseline, extended sequential or progressive Huffman coding, 8-bit
// samples, 1 or 3 components) into a GraphicsSurface.

#include <cstdint>

#include "jpeg/decoder_routines.h"
#include "jpeg/huffman_decoding.h"
#include "jpeg/image_storage.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/jpeg_errors.h"
#include "jpeg/jpeg_input_file_stream.h"
#include "jpeg/jpeg_tables.h"

class ByteBuffer;
class GraphicsSurface;

class JpegDecoder {
 public:
  static constexpr int32_t kTableSlots = 4;
  // Every 8-bit component identifier has its record.
  static constexpr int32_t kComponentSlots = 256;
  static constexpr int32_t kMaxComponents = 3;
  // Frames with more pixels are refused before anything is allocated; this keeps every
  // storage size well inside 32 bits.
  static constexpr int64_t kMaxImagePixels = int64_t{1} << 24;

  explicit JpegDecoder(GraphicsSurface* target);
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Decodes the whole buffer into the surface; stream failures come out as JpegError.
  void readImage(ByteBuffer& buffer);
  void readImage(JpegInputFileStream& stream);

  // Markers and segments.
  void readStreamHeader(JpegInputFileStream& stream);
  void processMarker(JpegInputFileStream& stream);
  void skipSegment(JpegInputFileStream& stream);
  void readRestartInterval(JpegInputFileStream& stream);
  void readFrameHeader(JpegInputFileStream& stream, uint8_t marker);
  void readScanHeader(JpegInputFileStream& stream);
  void readHuffmanTables(JpegInputFileStream& stream);
  void readQuantizationTables(JpegInputFileStream& stream);
  // Transforms what is still untransformed and draws the picture into the surface.
  void finishImage();
  // Frees the storage of every component.
  void freeImageData();

  // Sequential scans and restart intervals.
  void prepareComponentStorage(JpegComponent& component);
  bool isInterleaved() const { return scanComponentCount > 1; }
  void decodeSequentialScan(JpegInputFileStream& stream);
  static void decodeBaselineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                  int32_t blockRow, int32_t blockCol);
  void processRestart(JpegInputFileStream& stream);

  // Progressive scans.
  void decodeProgressiveScan(JpegInputFileStream& stream, const ScanParameters& scan);
  static void decodeDcFirstBlock(JpegComponent& component, JpegInputFileStream& stream,
                                 int32_t blockRow, int32_t blockCol, int32_t al);
  static void decodeDcRefineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                  int32_t blockRow, int32_t blockCol, int32_t al);
  static void decodeAcFirstBlock(JpegComponent& component, JpegInputFileStream& stream,
                                 int32_t blockRow, int32_t blockCol, int32_t ss, int32_t se,
                                 int32_t al);
  static void decodeAcRefineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                  int32_t blockRow, int32_t blockCol, int32_t ss, int32_t se,
                                  int32_t al);

  // Data units in scan order: MCU by MCU when the scan is interleaved, else over the first
  // scan component's own grid; restart markers are processed where they are due.
  using BlockDecoder = void (*)(JpegComponent&, JpegInputFileStream&, int32_t, int32_t,
                                const ScanParameters&);
  void decodeDataUnits(JpegInputFileStream& stream, const ScanParameters& scan,
                       BlockDecoder decodeBlock);
  void decodeComponentGrid(JpegComponent& component, JpegInputFileStream& stream,
                           const ScanParameters& scan, BlockDecoder decodeBlock);

  // Hands all stored blocks of the component to an idle IDCT worker.
  void startComponentIdct(JpegComponent& component);

  // Chosen when the decoder is made and again when each image starts.
  DecoderRoutines routines;
  JpegHuffmanTable acTables[kTableSlots];
  JpegHuffmanTable dcTables[kTableSlots];
  JpegQuantTable quantTables[kTableSlots];
  bool eoiSeen = false;
  bool frameDefined = false;
  int32_t restartInterval = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t hMax = 0;
  int32_t vMax = 0;
  bool progressive = false;
  int32_t frameComponentCount = 0;
  JpegComponent components[kComponentSlots];
  int32_t frameComponentIds[kMaxComponents] = {};
  // Output target; none after a failed decode.
  GraphicsSurface* surface;
  int32_t scanNumber = 0;
  int32_t mcuRows = 0;
  int32_t mcuCols = 0;
  int32_t scanComponentCount = 0;
  JpegComponent* scanComponents[kMaxComponents] = {};
  int32_t nextRestartNumber = 0;

 private:
  struct FrameHeader;
  // The storage blocks of the last image, kept for the next one.
  ImageStorageUser storageUser;
  // Frame headers read in this image.
  int32_t frameHeaderCount = 0;
  void runMarkerLoop(JpegInputFileStream& stream);
  void abandonImage();
  void commitFrame(const FrameHeader& frame);
  void computeMcuGeometry();
  void checkScanTables(const JpegComponent& component, const ScanParameters& scan) const;
  void decodeInterleavedMcus(JpegInputFileStream& stream, const ScanParameters& scan,
                             BlockDecoder decodeBlock);
  void restartIfDue(JpegInputFileStream& stream, int32_t& mcusSinceRestart);
  void resetPredictionState();
  void transformFrameComponents();
  void drawFrame();
};
