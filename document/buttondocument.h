// The "Web 2.0 Gradient Button" page's document: what the button's image and its saves depend on
// (the sizes, corner and border, the colours, the fill with its texture, the viewport colour)
// and the last button preset opened. Its controls write into it; the renders read it.
#pragma once

#include <memory>
#include <optional>

#include "button/buttonpreview.h"
#include "button/buttonrender.h"
#include "gradient/raster.h"

class TPresetXml;

class TButtonDocument {
 public:
  TButtonDocument();
  ~TButtonDocument();

  // The settings a render reads, the texture included.
  TButtonSettings Settings() const;
  // The controls' values: sizes, corner, border, round and the two colours.
  TButtonSettings& Controls() { return FControls; }

  int FillMode() const { return FControls.fillMode; }
  void SetFillMode(int mode) { FControls.fillMode = mode; }
  TColor ViewportColor() const { return FViewportColor; }
  void SetViewportColor(TColor color) { FViewportColor = color; }
  // The frame colour command clears the frame's gradient; nothing sets it.
  void SetFrameColor(TColor color);

  // The picture as loaded and the texture resampled from it to the button's size of that moment;
  // a later size change repeats or crops it.
  void SetTexture(TRasterImage picture, int width, int height);
  const TRasterImage& TextureSource() const { return FTextureSource; }
  const TRasterImage* Texture() const { return FTexture ? &*FTexture : nullptr; }

  // The last button preset opened; read by nothing.
  const TPresetXml& Preset() const { return *FPreset; }
  void SetPreset(std::unique_ptr<TPresetXml> preset);

 private:
  TButtonSettings FControls;
  TColor FViewportColor = kDefaultViewportColor;
  TRasterImage FTextureSource;
  std::optional<TRasterImage> FTexture;
  bool FFrameGradient = false;
  std::unique_ptr<TPresetXml> FPreset;
};
