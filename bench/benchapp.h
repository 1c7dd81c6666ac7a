// The one offscreen application every window benchmark shares; remembered settings go to a
// scratch folder, so a run neither reads nor changes the person's own.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// Call before the first widget is made; later calls do nothing.
inline void EnsureApplication() {
  static QTemporaryDir settings;
  static int argc = 1;
  static char name[] = "hueloom_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  // Never destroyed: Qt's teardown at exit, after the benchmarks' windows have gone, is no part
  // of any figure, and on the offscreen platform it can crash once a dock has been shown.
  static QApplication* application = new QApplication(argc, argv);
  Q_UNUSED(application);
}
