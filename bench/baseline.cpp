// The bare Qt window Quillo's start-up is measured against: frameless,
// 790 x 679, painted once with Chinese text in the faces Quillo draws in. It
// links Qt Widgets and nothing of ours (it takes only the brand blue's value
// and the faces' names from headers), so it is the floor any Qt Widgets
// program of that size starts from. It ends when its window closes. Built twice: as it is, and
// with the start-up trace's steps that Quillo shares with it
// (quillo-baseline-trace, for bench/run.sh --trace).
#include "base/startup_trace.h"
#include "platform/colours.h"
#include "platform/font_faces.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

QFont face(std::string_view family, int pixelSize)
{
    QFont font(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    font.setPixelSize(pixelSize);
    return font;
}

class BareWindow : public QWidget
{
public:
    BareWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setWindowTitle(QStringLiteral("baseline"));
        setFixedSize(790, 679);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), quillo::platform::kBrandBlue.toColor());
        painter.setPen(Qt::white);
        // The Hei face of the title and the Song face of the catalogue.
        painter.setFont(face(quillo::platform::faces::kHei, 14));
        painter.drawText(QRect(14, 14, 338, 24), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("基础标签 拓展标签 基础功能"));
        painter.setFont(face(quillo::platform::faces::kSong, 12));
        painter.drawText(QRect(14, 60, 700, 24), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("常用全局标签，整站都可以用"));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    quillo::traceStep("main() entered");
    QApplication application(argc, argv);
    quillo::traceStep("QApplication constructed");
    BareWindow window;
    quillo::traceStep("main window built");
    quillo::traceFirstEvent(&window, QEvent::Paint, "main window: first paint");
    window.show();
    quillo::traceStep("main window shown");
    return QApplication::exec();
}
