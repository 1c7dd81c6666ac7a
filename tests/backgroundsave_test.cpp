// The long commands of a 5000 x 5000 bar run as jobs: the window keeps running its event loop,
// a cancelled or refused save leaves the files as they were, and a finished one writes what the
// command-line tool writes. Every dialog is scripted.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "document/statusmessages.h"
#include "gradient/exactbar.h"
#include "imagefile/barimage.h"
#include "tests/mainwindowfixture.h"

namespace {

// Under the sanitizers a 16-bit save of the largest bar takes several seconds.
constexpr int kJobTimeoutMs = 120'000;

QByteArray ReadAll(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The longest time between two ticks of a fast timer: how long the event loop stalled.
class TStallMeter {
 public:
  TStallMeter() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout,
                     [this] { FLongest = std::max(FLongest, FSinceTick.restart()); });
    FSinceTick.start();
    FTimer.start();
  }
  qint64 LongestMs() const { return std::max(FLongest, FSinceTick.elapsed()); }

 private:
  QTimer FTimer;
  QElapsedTimer FSinceTick;
  qint64 FLongest = 0;
};

}  // namespace

class BackgroundSaveTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  TJobRunner& Jobs() { return form->Jobs(); }

  void SaveImageAs(const QString& fileName) {
    seam->fileAnswers.push_back(TFileDialogResult{fileName});
    form->BarPage().SaveGradBtn->click();
  }

  // The save's temporary file beside the target: the job is under way and writing.
  bool HasTemporaryFile(const QString& target) const {
    const QStringList files =
        QDir(folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& file) { return file != QFileInfo(target).fileName(); });
  }

  QStringList FolderFiles() const {
    return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() {
    QVERIFY(StartWindow());
    form->BarPage().gwidth->setValue(kBarSizeMax);
    form->BarPage().gheight->setValue(kBarSizeMax);
    form->BarPage().Depth16Check->setChecked(true);
  }
  void cleanup() { StopWindow(); }

  // The work on the window's thread while the save runs is a timer's and a progress bar's.
  void aLargeSaveKeepsTheWindowRunningAndWritesWhatTheToolWrites() {
    const QString name = File("bar.png");
    TStallMeter stalls;
    SaveImageAs(name);
    QVERIFY(Jobs().IsRunning());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    const qint64 longestStall = stalls.LongestMs();
    qInfo("Longest event loop stall during the save: %lld ms", longestStall);
    QVERIFY2(longestStall < 50, qPrintable(QString::number(longestStall)));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!form->JobProgress().Panel()->isVisible());
    QVERIFY(seam->errorReports.empty());
    QVERIFY(seam->messages.empty());
    QCOMPARE(form->Dialogs().SavePic.directory, folder->path());  // remembered once the save worked

    // The tool saves the 16-bit bar with this function.
    const QString tool = File("tool.png");
    SaveWideImageToFile(RenderWideBar(PageBarSettings()), tool.toStdString());
    QCOMPARE(ReadAll(name), ReadAll(tool));
  }

  void aCancelledSaveLeavesTheFormerFile_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
  }
  void aCancelledSaveLeavesTheFormerFile() {
    QFETCH(int, how);
    const QString name = File("bar.png");
    const QByteArray former = "the former file";
    QVERIFY(WriteAll(name, former));
    SaveImageAs(name);
    QTRY_VERIFY_WITH_TIMEOUT(HasTemporaryFile(name), kJobTimeoutMs);
    if (how == 0) form->JobProgress().CancelButton()->click();
    if (how == 1) QTest::keyClick(form.get(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QCOMPARE(ReadAll(name), former);
    QCOMPARE(FolderFiles(), QStringList{"bar.png"});
    QVERIFY(seam->errorReports.empty());
    QVERIFY(seam->messages.empty());
    QCOMPARE(form->Status().Text(), QString("Save cancelled"));
    QCOMPARE(form->Dialogs().SavePic.directory,
             QString());  // nothing remembered: the save did not work
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  // Closed while it saves, the window stays, the save's progress showing at once, until the save
  // ends. Saved, the file is named in a message and the window closes; cancelled, the former file
  // stays, the status bar says so and the window stays open.
  void closingDuringASaveLetsItFinish_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("changedMeanwhile");
    QTest::newRow("finished") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("finished, the bar changed meanwhile") << false << true;
  }
  void closingDuringASaveLetsItFinish() {
    QFETCH(bool, cancelled);
    QFETCH(bool, changedMeanwhile);
    const QString name = File("bar.png");
    const QByteArray former = "the former file";
    QVERIFY(WriteAll(name, former));
    SaveImageAs(name);
    QTRY_VERIFY_WITH_TIMEOUT(HasTemporaryFile(name), kJobTimeoutMs);
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY(Jobs().IsRunning());
    QVERIFY(form->JobProgress().Panel()->isVisible());
    if (cancelled) form->JobProgress().CancelButton()->click();
    const auto savedSettings = PageBarSettings();
    if (changedMeanwhile) form->BarPage().gheight->setValue(kBarSizeMax - 1);
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QTRY_COMPARE(form->isVisible(), cancelled);
    QVERIFY(seam->errorReports.empty());
    // The bar's changes are asked about once, and those made during the wait once more.
    QCOMPARE(seam->saveChangesQuestions.size(), std::size_t{changedMeanwhile ? 2u : 1u});
    if (cancelled) {
      QCOMPARE(ReadAll(name), former);
      QCOMPARE(FolderFiles(), QStringList{"bar.png"});
      QVERIFY(seam->messages.empty());
      QCOMPARE(form->Status().Text(), QString("Save cancelled"));
      return;
    }
    QCOMPARE(FolderFiles(), QStringList{"bar.png"});
    QCOMPARE(seam->messages.size(), std::size_t{1});
    QCOMPARE(seam->messages[0].text,
             "Saved bar.png: 5000 \u00D7 5000, " + FileSizeText(QFileInfo(name).size()));
    QImageReader reader(name);
    QCOMPARE(reader.size(), QSize(kBarSizeMax, kBarSizeMax));
    QCOMPARE(reader.imageFormat(), QImage::Format_RGBX64);
    const QString tool = File("tool.png");
    SaveWideImageToFile(RenderWideBar(savedSettings), tool.toStdString());
    QCOMPARE(ReadAll(name), ReadAll(tool));
  }

  // One job at a time: the second command is refused before its dialog, and the first goes on.
  void aSecondSaveWhileOneRunsIsRefused() {
    const QString name = File("bar.png");
    SaveImageAs(name);
    QVERIFY(Jobs().IsRunning());
    seam->fileAnswers.push_back(TFileDialogResult{name});
    form->BarPage().SaveGradBtn->click();
    form->BarPage().MakeGradBtn->click();
    QCOMPARE(seam->fileRequests.size(), std::size_t{1});
    QCOMPARE(seam->messages.size(), std::size_t{2});
    QCOMPARE(seam->messages[0].text,
             QString("Saving \"bar.png\" is still under way. Let it finish, or cancel it with "
                     "Escape, before you start another."));
    Jobs().Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QVERIFY(!QFile::exists(name));
    QCOMPARE(FolderFiles(), QStringList());
  }

  // A failure on the worker reaches the standard error report once the job ended.
  void aFailedSaveReachesTheErrorReport() {
    seam->errorAnswers = {true};
    SaveImageAs("/proc/no-such-folder/bar.png");
    QVERIFY(Jobs().IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QCOMPARE(seam->errorReports.size(), std::size_t{1});
    QVERIFY(seam->errorReports[0].text.contains("/proc/no-such-folder/bar.png"));
    QCOMPARE(form->Dialogs().SavePic.directory, QString());
  }

  // The CSS window opens once its text, data URL and all, is built, the clipboard takes the
  // picture once it is converted, and the message about the 16-bit box follows a JPEG save.
  void theWindowsPartFollowsTheJob() {
    form->BarPage().ShowCSSCode->click();
    QVERIFY(Jobs().IsRunning());
    QCOMPARE(seam->modalWindows, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QCOMPARE(seam->modalWindows, 1);
    const TCodeContent& code = CSSForm->CodeMemo->Content();
    QVERIFY(code.Count() > 5);
    QVERIFY(code.Items()[5].Text.starts_with("data:image/png;base64,iVBORw0KGgo"));

    form->BarPage().ActionCopyImage->trigger();
    QVERIFY(seam->clipboardImages.empty());
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QCOMPARE(seam->clipboardImages.size(), std::size_t{1});
    const QImage& copied = seam->clipboardImages[0];
    QCOMPARE(copied.size(), QSize(kBarSizeMax, kBarSizeMax));
    for (const int y : {0, 2500, kBarSizeMax - 1})
      QCOMPARE(copied.pixel(2, y), PixelToArgb(form->BarPage().BarBitmap().Pixel(2, y)));

    const QString jpeg = File("bar.jpg");
    SaveImageAs(jpeg);
    QVERIFY(seam->messages.empty());  // not before the save is done
    QTRY_VERIFY_WITH_TIMEOUT(!Jobs().IsRunning(), kJobTimeoutMs);
    QCOMPARE(seam->messages.size(), std::size_t{1});
    QCOMPARE(seam->messages[0].text,
             QString::fromStdString(Depth16NotAppliedMessage(jpeg.toStdString())));
    QVERIFY(ReadAll(jpeg).startsWith("\xFF\xD8"));
  }
};

QTEST_MAIN(BackgroundSaveTest)
#include "backgroundsave_test.moc"
