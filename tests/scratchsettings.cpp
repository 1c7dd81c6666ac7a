// Linked into every Qt test program: the program's settings go to a scratch folder that lives
// as long as the test process, never to the settings of the person running the tests.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void UseScratchSettings() {
  static QTemporaryDir folder;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, folder.path());
  // As main() names the store.
  QCoreApplication::setOrganizationName(QStringLiteral("Hueloom"));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseScratchSettings)
