#include "app/uiseam.h"

#include <QTest>

class UiSeamTest : public QObject {
  Q_OBJECT

 private slots:
  void pipeFiltersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("save picture")
        << "Portable Network Graphic (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg"
        << QStringList{"Portable Network Graphic (*.png)", "Bitmaps (*.bmp)", "JPEG Image (*.jpg)"};
    QTest::newRow("no patterns in the description")
        << "HTML Files|*.html" << QStringList{"HTML Files (*.html)"};
    QTest::newRow("description lists fewer patterns than apply")
        << "Graphic Files (*.bmp;*.png)|*.bmp;*.png;*.pcx"
        << QStringList{"Graphic Files (*.bmp *.png *.pcx)"};
    QTest::newRow("empty") << "" << QStringList{};
  }

  void pipeFiltersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(NameFiltersFromPipeFilter(filter), expected);
  }
};

QTEST_MAIN(UiSeamTest)
#include "uiseam_test.moc"
