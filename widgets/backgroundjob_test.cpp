#include "widgets/backgroundjob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gradient/cancelscope.h"
#include "widgets/jobprogress.h"
#include "widgets/scriptedseam.h"

namespace {

// Work that goes on until the test releases it or it is cancelled, checking as long work does.
struct TControlledWork {
  std::atomic<bool> release = false;
  std::atomic<bool> ended = false;
  std::atomic<std::thread::id> thread;

  std::function<void()> Work() {
    return [this] {
      thread = std::this_thread::get_id();
      struct TEnd {
        std::atomic<bool>& ended;
        ~TEnd() { ended = true; }
      } end{ended};
      while (!release) {
        CheckCancelled();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
  }
};

// How a job ended, as the window sees it.
struct TEnding {
  int done = 0;
  std::thread::id doneThread;
  int started = 0, ended = 0;
  QStringList order;  // "Started", "Ended" and "done", as they came

  void Follow(TJobRunner& runner) {
    QObject::connect(&runner, &TJobRunner::Started, [this] {
      ++started;
      order << "Started";
    });
    QObject::connect(&runner, &TJobRunner::Ended, [this] {
      ++ended;
      order << "Ended";
    });
  }
  std::function<void()> Done() {
    return [this] {
      ++done;
      doneThread = std::this_thread::get_id();
      order << "done";
    };
  }
};

}  // namespace

class BackgroundJobTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TScriptedUiSeam> seam;
  std::unique_ptr<TScopedUiSeam> installed;

 private slots:
  void initTestCase() { QApplication::setApplicationName("Hueloom"); }
  void init() {
    seam = std::make_unique<TScriptedUiSeam>();
    installed = std::make_unique<TScopedUiSeam>(*seam);
  }
  void cleanup() {
    installed.reset();
    seam.reset();
  }

  void doneFollowsTheWorkOnTheWindowsThread() {
    TJobRunner runner;
    TEnding ending;
    ending.Follow(runner);
    TControlledWork work;
    runner.Start({"Saving \"bar.png\"", work.Work(), ending.Done()});
    QVERIFY(runner.IsRunning());
    QCOMPARE(ending.started, 1);
    QCOMPARE(runner.Title(), QString("Saving \"bar.png\""));
    work.release = true;
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(work.thread.load() != std::this_thread::get_id());
    QCOMPARE(ending.done, 1);
    QVERIFY(ending.doneThread == std::this_thread::get_id());
    QCOMPARE(ending.ended, 1);
    // The busy cursor and the progress panel are gone before `done` shows its messages.
    QCOMPARE(ending.order, QStringList({"Started", "Ended", "done"}));
    QVERIFY(seam->errorReports.empty());
  }

  // What the work delivers as it goes reaches the window's thread in order, before the job's
  // ending; after a cancel nothing more arrives.
  void deliveriesComeBeforeTheEndingAndStopAtACancel() {
    TJobRunner runner;
    std::vector<int> arrived;
    std::vector<std::thread::id> threads;
    bool endedAfterDeliveries = false;
    QObject::connect(&runner, &TJobRunner::Ended, [&] {
      endedAfterDeliveries = arrived == std::vector<int>{1, 2};
    });
    const auto deliver = [&](int value) {
      runner.Deliver([&, value] {
        arrived.push_back(value);
        threads.push_back(std::this_thread::get_id());
      });
    };
    runner.Start({"Making",
                  [&] {
                    deliver(1);
                    deliver(2);
                  },
                  {}});
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(endedAfterDeliveries);
    QVERIFY(threads == std::vector<std::thread::id>(2, std::this_thread::get_id()));

    arrived.clear();
    std::atomic<bool> delivered = false;
    runner.Start({"Making",
                  [&] {
                    deliver(3);
                    delivered = true;
                    while (true) {
                      CheckCancelled();
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                  },
                  {}});
    while (!delivered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runner.Cancel();  // before the window's thread took the delivery
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(arrived.empty());
  }

  // Whether the work ran at once or on a worker, what it threw reaches the error report and
  // `done` is skipped.
  void aFailureReachesTheErrorReport_data() {
    QTest::addColumn<bool>("inBackground");
    QTest::newRow("worker") << true;
    QTest::newRow("at once") << false;
  }
  void aFailureReachesTheErrorReport() {
    QFETCH(bool, inBackground);
    TJobRunner runner;
    TEnding ending;
    std::size_t reportsAtTheEnd = 1;
    QObject::connect(&runner, &TJobRunner::Ended,
                     [&] { reportsAtTheEnd = seam->errorReports.size(); });
    const TBackgroundJob job{"Saving", [] { throw std::runtime_error("Disk full"); },
                             ending.Done()};
    if (inBackground) {
      runner.Start(job);
      QVERIFY(seam->errorReports.empty());  // reported on the window's thread, once it ended
      QTRY_VERIFY(!runner.IsRunning());
      QCOMPARE(reportsAtTheEnd, std::size_t{0});  // the report comes after Ended
    } else {
      TJobRunner::RunHere(job);
    }
    QCOMPARE(seam->errorReports.size(), std::size_t{1});
    QCOMPARE(seam->errorReports[0].text, QString("Disk full"));
    QCOMPARE(ending.done, 0);
  }

  void aCancelledJobEndsWithoutDoneOrReport() {
    TJobRunner runner;
    TEnding ending;
    ending.Follow(runner);
    TControlledWork work;
    runner.Start({"Saving", work.Work(), ending.Done()});
    runner.Cancel();
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(work.ended);
    QCOMPARE(ending.done, 0);
    QCOMPARE(ending.ended, 1);
    QVERIFY(seam->errorReports.empty());
  }

  void anotherJobIsRefusedWhileOneRuns() {
    TJobRunner runner;
    QVERIFY(!runner.RefuseWhileRunning(nullptr));
    TControlledWork work;
    runner.Start({"Saving \"bar.png\"", work.Work(), {}});
    QVERIFY(runner.RefuseWhileRunning(nullptr));
    QCOMPARE(seam->messages.size(), std::size_t{1});
    QCOMPARE(seam->messages[0].caption, QString("Hueloom"));
    QVERIFY(seam->messages[0].text.startsWith("Saving \"bar.png\" is still under way."));
    work.release = true;
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(!runner.RefuseWhileRunning(nullptr));
    QCOMPARE(seam->messages.size(), std::size_t{1});
  }

  // As at the window's close: the work stops and is waited for, and its ending is never
  // reported, not even by the ending it had queued.
  void cancelAndWaitStopsTheWorkAndDropsItsEnding_data() {
    QTest::addColumn<bool>("destroy");
    QTest::newRow("cancel and wait") << false;
    QTest::newRow("runner destroyed") << true;
  }
  void cancelAndWaitStopsTheWorkAndDropsItsEnding() {
    QFETCH(bool, destroy);
    auto runner = std::make_unique<TJobRunner>();
    TEnding ending;
    ending.Follow(*runner);
    TControlledWork work;
    runner->Start({"Saving", work.Work(), ending.Done()});
    if (destroy)
      runner.reset();
    else
      runner->CancelAndWait();
    QVERIFY(work.ended);
    QCOMPARE(ending.ended, 1);  // the busy cursor goes, even with the runner
    if (!destroy) {
      QVERIFY(!runner->IsRunning());
      TControlledWork next;  // a job started at once is not ended by the stale ending
      runner->Start({"Saving", next.Work(), ending.Done()});
      QCoreApplication::processEvents();
      QVERIFY(runner->IsRunning());
      next.release = true;
      QTRY_VERIFY(!runner->IsRunning());
      QCOMPARE(ending.done, 1);
    } else {
      QCoreApplication::processEvents();
      QCOMPARE(ending.done, 0);
    }
    QVERIFY(seam->errorReports.empty());
  }

  // A 500 x 500 bar is still quick enough to save at once; one pixel more goes to a worker.
  void longBarWorkIsAboveAQuarterMillionPixels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("isLong");
    QTest::newRow("250,000 pixels") << 500 << 500 << false;
    QTest::newRow("250,001 pixels") << 53 << 4717 << true;
  }
  void longBarWorkIsAboveAQuarterMillionPixels() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, isLong);
    TBarSettings settings;
    settings.width = width;
    settings.height = height;
    QCOMPARE(IsLongBarWork(settings), isLong);
  }

  void progressShowsTheBusyCursorAtOnceAndThePanelAfterAMoment() {
    QMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TJobRunner runner;
    TJobProgress progress(runner, *window.statusBar(), window);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    TControlledWork work;
    QElapsedTimer clock;
    clock.start();
    runner.Start({"Saving \"bar.png\"", work.Work(), {}});
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::qWait(250);  // a job this short shows the busy cursor alone
    QVERIFY(!progress.Panel()->isVisible());
    QTRY_VERIFY(progress.Panel()->isVisible());
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(progress.Panel()->findChild<QLabel*>()->text().contains("bar.png"));
    work.release = true;
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(!progress.Panel()->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  void cancelAndEscapeStopTheJob_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelAndEscapeStopTheJob() {
    QFETCH(bool, escape);
    QMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TJobRunner runner;
    TJobProgress progress(runner, *window.statusBar(), window);
    TControlledWork work;
    runner.Start({"Saving", work.Work(), {}});
    QTRY_VERIFY(progress.Panel()->isVisible());
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!runner.IsRunning());
    QVERIFY(work.ended);
    QVERIFY(!work.release);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }
};

QTEST_MAIN(BackgroundJobTest)
#include "backgroundjob_test.moc"
