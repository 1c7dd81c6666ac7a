/*
 * Keeps the button page's values and makes its texture from the loaded picture; a render gets both
 * joined in one copy.
 */
#include "document/buttondocument.h"

#include "button/resample.h"
#include "presets/presetxml.h"

TButtonDocument::TButtonDocument() : FPreset(std::make_unique<TPresetXml>()) {}

// Defined here, where TPresetXml is complete, because the unique_ptr must be able to delete it.
TButtonDocument::~TButtonDocument() = default;

TButtonSettings TButtonDocument::Settings() const {
  TButtonSettings settings = FControls;
  // Texture() points into this document and is null until SetTexture has run.
  settings.texture = Texture();
  return settings;
}

void TButtonDocument::SetFrameColor(TColor color) {
  FControls.frameColor = color;
  FFrameGradient = false;
}

// The old texture goes before the new one is made.
void TButtonDocument::SetTexture(TRasterImage picture, int width, int height) {
  FTextureSource = std::move(picture);
  FTexture.reset();
  FTexture = ResampleMitchell(FTextureSource, width, height);
}

void TButtonDocument::SetPreset(std::unique_ptr<TPresetXml> preset) { FPreset = std::move(preset); }
