// The gradient fill engine: the one place where the colour of a gradient pixel is defined.
#pragma once

#include <cstdint>
#include <memory>

#include "gradient/raster.h"
#include "gradient/types.h"

// A colour ramp: position 0 is the start colour, 65536 the end colour.
class TCustomGradient {
 public:
  virtual ~TCustomGradient() = default;
  virtual TPixel ColorAtPosition(std::int32_t position) const = 0;
  // The colour of a gradient whose two points coincide.
  virtual TPixel MeanColor() const = 0;
  // True when every position has the same colour.
  virtual bool IsUniform() const = 0;
};

// A 16-bit-per-channel colour.
struct TWidePixel {
  std::uint32_t r, g, b, a;
};

// A ramp between two colours.
class TTwoColorGradient : public TCustomGradient {
 public:
  bool IsUniform() const override;

 protected:
  TTwoColorGradient(TPixel c1, TPixel c2) : FStart(c1), FEnd(c2) {}
  TPixel FStart, FEnd;
};

// Interpolates in linear light through the gamma tables.
class TSimpleGradientWithGammaCorrection final : public TTwoColorGradient {
 public:
  TSimpleGradientWithGammaCorrection(TPixel c1, TPixel c2);
  TPixel ColorAtPosition(std::int32_t position) const override;
  // The linear-light levels of a position, which ColorAtPosition compresses to bytes.
  TWidePixel LevelsAtPosition(std::int32_t position) const;
  TPixel MeanColor() const override;

 private:
  TWidePixel FWideStart, FWideEnd;
};

// Interpolates the colour bytes directly, in 1024 steps.
class TSimpleGradientWithoutGammaCorrection final : public TTwoColorGradient {
 public:
  TSimpleGradientWithoutGammaCorrection(TPixel c1, TPixel c2) : TTwoColorGradient(c1, c2) {}
  TPixel ColorAtPosition(std::int32_t position) const override;
  TPixel MeanColor() const override;
};

// A source of pixel colours for fills, read row by row from a cursor.
class TCustomScanner {
 public:
  virtual ~TCustomScanner() = default;
  virtual TPixel ColorAtPixel(int x, int y) const {
    return ColorAtPoint(static_cast<float>(x), static_cast<float>(y));
  }
  virtual void BeginRow(int x, int y) = 0;
  // The colour at the cursor; the cursor then moves one pixel right.
  virtual TPixel NextColor() = 0;
  virtual TPixel ColorAtPoint(float x, float y) const = 0;
  // Writes the colours of `count` pixels from the cursor rightwards.
  virtual void FillSpan(TPixel* dest, int count, TDrawMode mode) {
    for (int i = 0; i < count; ++i) WriteSpan(dest + i, 1, NextColor(), mode);
  }
  virtual bool HasFillSpan() const { return false; }
};

using IScanner = TCustomScanner;

// Maps each pixel to a ramp position by the gradient type and the two points o1 and o2.
class TGradientScanner final : public TCustomScanner {
 public:
  TGradientScanner(TPixel c1, TPixel c2, TGradientType type, TPointF o1, TPointF o2,
                   bool gammaCorrection);

  void BeginRow(int x, int y) override;
  TPixel NextColor() override;
  TPixel ColorAtPoint(float x, float y) const override;
  void FillSpan(TPixel* dest, int count, TDrawMode mode) override;
  bool HasFillSpan() const override { return true; }

  // The ramp position of a point: 0 at c1, 65536 at c2, saturated to 32 bits.
  std::int32_t PositionAtPoint(float x, float y) const;
  // True when every pixel of a row has the same colour.
  bool IsRowConstant() const { return FRowConstant; }
  // True when every pixel of a column has the same colour, so rows of a fill repeat.
  bool IsColumnConstant() const;

 private:
  int FCursorX = 0, FCursorY = 0;
  TGradientType FType;
  TPointF FO1, FO2;
  TPointF FDirection{};  // unit vector from o1 to o2
  float FLength = 0;
  float FScale = 0;  // 65536 / length, 0 when the points coincide
  TPixel FMeanColor;
  std::unique_ptr<TCustomGradient> FRamp;
  TPixel FRowColor{};
  bool FRowConstant = false;
};

// Fills the pixels with x <= column < x2 and y <= row < y2 (corners in any order, cut to the
// image) with the gradient from c1 at o1 to c2 at o2.
void FillGradientRect(TRasterImage& image, int x, int y, int x2, int y2, TPixel c1, TPixel c2,
                      TGradientType type, TPointF o1, TPointF o2, TDrawMode mode,
                      bool gammaCorrection);
