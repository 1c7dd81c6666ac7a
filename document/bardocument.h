// The "Gradient Bar" page's document: everything the page's outputs depend on (the bar's settings
// with their mixes and easings, the image choices, the preview's background, the text colour and
// its strip, the preset document a save writes into, the file name) and the bar's undo history.
// Every change is a named command; the page, the code panel, the contrast strip, the caption and
// the jobs observe the document and read it, never the controls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "document/barhistory.h"
#include "gradient/bar.h"
#include "imagefile/barimage.h"

class TPresetXml;

// The preview's grey background, its colour at start and after "Grey".
constexpr TColor kGreyBackColor = 0x878787;

class TBarDocument : public QObject {
  Q_OBJECT

 public:
  using TEdit = std::function<void(TBarState&)>;

  TBarDocument();
  ~TBarDocument() override;

  const TBarState& State() const { return FState; }
  const TBarSettings& Settings() const { return FState.settings; }
  TBarImageOptions ImageOptions() const { return FState.imageOptions; }
  // The preset document a save writes into: its prolog and root come from the preset opened last.
  TPresetXml& Preset() const { return *FState.presetDocument; }

  // The preview's background, under the bar; not a step of its own.
  TColor BackColor() const { return FBackColor; }
  // The colour of the text that will sit on the bar, measured by the contrast strip.
  TColor TextColor() const { return FState.textColor; }
  bool ContrastShown() const { return FContrastShown; }
  bool SampleTextShown() const { return FSampleTextShown; }

  // The preset last opened or saved; empty before the first.
  const QString& FileName() const { return FFileName; }
  bool HasUnsavedChanges() const { return FHistory.HasUnsavedChanges(); }
  const TBarHistory& History() const { return FHistory; }

  // A change of the bar that is the step `change` (merged with the one before when the same
  // field goes on changing), with whatever was tried before it. Nothing is recorded when the
  // state is the one recorded last. `stop` says what an edit of a part's stops did.
  void Change(TBarChange change, const TEdit& edit, TStopStep stop = {});
  // A change shown but not recorded: a colour or an easing tried in an open dialog. The step
  // comes with the Change that confirms it; a cancel tries the former value again.
  void Try(const TEdit& edit);
  // Swaps width and height and points the split and both parts the way the rotation count says.
  void Rotate();
  // The preset `fileName` as read into `preset`: its settings held to the page's limits, its
  // image choices, and the document a save rebuilds. One step; the document is then saved.
  void Open(std::shared_ptr<TPresetXml> preset, const TBarSettings& settings,
            TBarImageOptions options, const QString& fileName);
  // The document now is the preset `fileName` as saved.
  void Saved(const QString& fileName);
  void Undo();
  void Redo();

  void SetBackColor(TColor color);
  // A step of its own, like a swatch's colour; a colour tried in an open dialog is no step.
  void SetTextColor(TColor color);
  void TryTextColor(TColor color);
  // The text colour the window starts with, remembered from the last run: no step.
  void StartWithTextColor(TColor color);
  void SetContrastShown(bool shown);
  void SetSampleTextShown(bool shown);

 signals:
  // The bar's settings or image choices changed: its image and every output may differ.
  void barChanged();
  // Something only the preview shows changed: the background, the text colour or its strip.
  void viewChanged();
  // The steps to undo or redo, or the unsaved state, changed.
  void historyChanged();
  // The document's file changed (after an open or a save).
  void fileNameChanged();

 private:
  // Puts `state` and tells what it changed: the bar, or only what the preview shows.
  void Put(const TBarState& state);
  // Sets what only the preview shows; a value it has already redraws nothing.
  template <typename Value>
  void SetView(Value& field, Value value) {
    if (field == value) return;
    field = value;
    emit viewChanged();
  }

  TBarState FState;
  TColor FBackColor = kGreyBackColor;
  bool FContrastShown = false;
  bool FSampleTextShown = false;
  QString FFileName;
  TBarHistory FHistory;
};
