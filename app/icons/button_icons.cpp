// Draws the button page's pictures (texture, no border, update, text, icon) with QPainter and
// writes them as PNGs into the current folder. Build and run by hand (see README.md).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kInk("#34495E"), kBlue("#2F66A0"), kBlueGrey("#7F9AB5"), kLight("#C9D6E3"),
    kPaper("#F8FAFC");

void Save(const char* name, int size, const std::function<void(QPainter&)>& draw) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 24.0, size / 24.0);
  draw(painter);
  painter.end();
  image.save(name);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  // A checker of two blues inside a rounded frame.
  Save("texture.png", 24, [](QPainter& p) {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(2.5, 2.5, 19, 19), 4, 4);
    p.setClipPath(frame);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        p.fillRect(QRectF(2.5 + x * 4.75, 2.5 + y * 4.75, 4.75, 4.75),
                   (x + y) % 2 ? kBlueGrey : kLight);
    p.setClipping(false);
    p.setPen(QPen(kInk, 1));
    p.drawPath(frame);
  });
  // A dashed frame crossed out.
  Save("noborder.png", 16, [](QPainter& p) {
    p.setPen(QPen(kBlueGrey, 1.5, Qt::DashLine));
    p.drawRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
    p.setPen(QPen(QColor("#B03A2E"), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 21), QPointF(21, 3));
  });
  // Two arrows chasing each other round a circle.
  Save("update.png", 24, [](QPainter& p) {
    p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
    p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(19, 4), QPointF(21.5, 10.5), QPointF(14.5, 9.5)}));
    p.drawPolygon(QPolygonF({QPointF(5, 20), QPointF(2.5, 13.5), QPointF(9.5, 14.5)}));
  });
  // A capital T on a text line.
  Save("text.png", 24, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(5, 3, 14, 3.5));
    p.drawRect(QRectF(10.25, 3, 3.5, 15));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 20, 18, 1.5));
  });
  // A star on a rounded tile.
  Save("icon.png", 24, [](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 4, 4);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 ? 3.2 : 7.5, a = -M_PI / 2 + i * M_PI / 5;
      star << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(star);
  });
  return 0;
}
