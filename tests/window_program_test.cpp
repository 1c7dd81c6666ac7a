// The window program as a shell starts it: a preset named on its command line, and --help and
// --version, which answer before any window.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral(HUELOOM_PROGRAM);

// A preset of a 30 x 20 bar.
const QByteArray kPreset =
    "<GradientLineFile><settings><height>20</height><width>30</width><direction>1</direction>"
    "<g1s>FF0000FF</g1s><g1e>0000FFFF</g1e><g2s>00FF00FF</g2s><g2e>FFFFFFFF</g2e>"
    "<percentage>0.25</percentage><gpos1>1</gpos1><gpos2>0</gpos2></settings>"
    "</GradientLineFile>\n";

}  // namespace

class WindowProgramTest : public QObject {
  Q_OBJECT

 private slots:
  // The window opens the preset it is started with: once it is open, the window lists it among
  // the recent presets in its settings, which live in a folder of this test's own.
  void opensThePresetNamedOnItsCommandLine() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString preset = home.filePath("start.glp");
    QFile file(preset);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kPreset) == kPreset.size());
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess window;
    window.setProcessEnvironment(environment);
    window.start(kProgram, {preset});
    QVERIFY(window.waitForStarted());
    const QString store = home.filePath("config/Hueloom/Hueloom.conf");
    const auto listed = [&] {
      return QSettings(store, QSettings::IniFormat).value("recent/presets").toStringList();
    };
    QTRY_COMPARE_WITH_TIMEOUT(listed(), QStringList{preset}, 60000);
    QCOMPARE(window.state(), QProcess::Running);  // no error report stopped it
    window.terminate();
    QVERIFY(window.waitForFinished());
  }

  void printsHelpAndVersion() {
    QProcess program;
    program.start(kProgram, {"--version"});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray("hueloom " HUELOOM_VERSION "\n"));
    program.start(kProgram, {"--help"});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().startsWith("Usage: hueloom [FILE.glp]\n"));
  }

  // The text asked for is the output: when it cannot be written, that is a failure.
  void helpAndVersionFailWhenTheirOutputCannotBeWritten() {
    for (const char* option : {"--help", "-h", "--version"}) {
      QProcess program;
      program.setStandardOutputFile(QStringLiteral("/dev/full"));
      program.start(kProgram, {option});
      QVERIFY(program.waitForFinished());
      QCOMPARE(program.exitStatus(), QProcess::NormalExit);
      QCOMPARE(program.exitCode(), 1);
      QCOMPARE(program.readAllStandardError(),
               QByteArray("hueloom: cannot write to the standard output: No space left on "
                          "device\n"));
    }
    // A reader that went away: a message, not a death by SIGPIPE.
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]);
    QProcess program;
    program.setChildProcessModifier([&] { ::dup2(ends[1], STDOUT_FILENO); });
    program.start(kProgram, {"--help"});
    const bool finished = program.waitForFinished();
    ::close(ends[1]);
    QVERIFY(finished);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(),
             QByteArray("hueloom: cannot write to the standard output: Broken pipe\n"));
  }
};

QTEST_GUILESS_MAIN(WindowProgramTest)
#include "window_program_test.moc"
