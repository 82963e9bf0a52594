#pragma once
// One colour component of a frame: its sampling, tables, block grids and storage.

#include <cstdint>

class GraphicsSurface;
class JpegHuffmanTable;
class JpegQuantTable;

class JpegComponent {
 public:
  JpegComponent() = default;
  ~JpegComponent();
  JpegComponent(const JpegComponent&) = delete;
  JpegComponent& operator=(const JpegComponent&) = delete;

  // Frees coefficients, sample blocks and plane; the links become empty.
  void releaseStorage();
  // Blocks held in storage (whole MCUs).
  int32_t storedBlockCount() const { return storedBlockRows * storedBlockCols; }
  // Size of the upsampled plane: whole MCUs at full resolution.
  int32_t planeWidth() const { return storedBlockCols * 8 * hScale; }
  int32_t planeHeight() const { return storedBlockRows * 8 * vScale; }
  // Coefficient block (row, column) of the stored grid.
  int16_t* coefficientBlock(int32_t blockRow, int32_t blockCol) const {
    return coefficients + (blockRow * storedBlockCols + blockCol) * 64;
  }

  int32_t hSampling = 0;  // 0: no frame header of this image defines the component
  int32_t vSampling = 0;
  int32_t vScale = 0;
  int32_t hScale = 0;
  int32_t dcPredictor = 0;
  const JpegHuffmanTable* acTable = nullptr;  // null: the scan named a slot that does not exist
  const JpegHuffmanTable* dcTable = nullptr;
  const JpegQuantTable* quantTable = nullptr;
  int32_t eobRun = 0;
  int32_t blockRows = 0;  // the component's own grid
  int32_t blockCols = 0;
  int32_t storedBlockRows = 0;
  int32_t storedBlockCols = 0;
  int32_t* sampleBlocks = nullptr;
  int32_t* upsampledPlane = nullptr;
  int16_t* coefficients = nullptr;
  int32_t imageHeight = 0;
  int32_t imageWidth = 0;
  GraphicsSurface* surface = nullptr;
  // The sample blocks hold a transform of the coefficients (they are not filled otherwise).
  bool transformed = false;
};
