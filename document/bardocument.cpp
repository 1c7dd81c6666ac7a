#include "document/bardocument.h"

#include "presets/presetxml.h"

TBarDocument::TBarDocument()
    : FState{TBarSettings(), false, TBarImageOptions(), std::make_shared<TPresetXml>(),
             kDefaultTextColor},
      FHistory([this] { return FState; }, [this](const TBarState& state) { Put(state); }) {
  FHistory.OnChanged = [this] { emit historyChanged(); };
}

TBarDocument::~TBarDocument() = default;

// A change that finds the state as it wants it may still confirm what was tried before it: the
// history records whatever differs from its last step.
void TBarDocument::Change(TBarChange change, const TEdit& edit, TStopStep stop) {
  Try(edit);
  FHistory.Changed(change, stop);
}

void TBarDocument::Try(const TEdit& edit) {
  TBarState next = FState;
  edit(next);
  if (next == FState) return;
  Put(next);
}

// Width and height swap whatever the selectors showed; all three then point the way the rotation
// count says.
void TBarDocument::Rotate() {
  Change(TBarChange::Rotate, [](TBarState& state) {
    TBarSettings& s = state.settings;
    std::swap(s.width, s.height);
    state.rotated = !state.rotated;
    const int direction = state.rotated ? bdVertical : bdHorizontal;
    s.splitDirection = s.orientation1 = s.orientation2 = direction;
  });
}

// The whole open is one step, the preset document included, so that undo puts back the document a
// save wrote into before. A save rebuilds the root's children: only the prolog and the root itself
// live on with the steps.
void TBarDocument::Open(std::shared_ptr<TPresetXml> preset, const TBarSettings& settings,
                        TBarImageOptions options, const QString& fileName) {
  preset->Root().Items().Clear();
  {
    const TBarHistory::TGroup step(FHistory, TBarChange::OpenPreset);
    Put({FitToBarControls(settings, FState.settings), FState.rotated, options, std::move(preset),
         FState.textColor});
  }
  Saved(fileName);
}

void TBarDocument::Saved(const QString& fileName) {
  FFileName = fileName;
  FHistory.MarkSaved();
  emit fileNameChanged();
}

void TBarDocument::Undo() { FHistory.Undo(); }

void TBarDocument::Redo() { FHistory.Redo(); }

// The text colour is no part of the bar: changing it alone rebuilds no image.
void TBarDocument::Put(const TBarState& state) {
  TBarState barOnly = state;
  barOnly.textColor = FState.textColor;
  const bool barDiffers = !(barOnly == FState);
  const bool textDiffers = state.textColor != FState.textColor;
  FState = state;
  if (barDiffers) emit barChanged();
  if (textDiffers) emit viewChanged();
}

void TBarDocument::SetBackColor(TColor color) { SetView(FBackColor, color); }

void TBarDocument::SetTextColor(TColor color) {
  Change(TBarChange::TextColor, [color](TBarState& state) { state.textColor = color; });
}

void TBarDocument::TryTextColor(TColor color) {
  Try([color](TBarState& state) { state.textColor = color; });
}

void TBarDocument::StartWithTextColor(TColor color) {
  Try([color](TBarState& state) { state.textColor = color; });
  FHistory.Restart();
}

void TBarDocument::SetContrastShown(bool shown) { SetView(FContrastShown, shown); }

void TBarDocument::SetSampleTextShown(bool shown) { SetView(FSampleTextShown, shown); }
