// SPDX-License-Identifier: MIT
// The Qt peer of the demo's start-up: a window of 597 x 438 over the same background
// picture, two headings and eighteen style-sheet push buttons where the demo has its
// buttons. Once the X server has the first frame (QGuiApplication::sync is a round trip
// after the flush of the first paint), it prints the moment (CLOCK_MONOTONIC, nanoseconds)
// and exits.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <utility>

#include "QtStyledButton.h"

namespace {

struct TPlace {
    int X, Y, Width, Height;
    const char* Text;
};

constexpr TPlace Buttons[] = {
    { 40, 80, 121, 33, "Apple" },
    { 168, 80, 121, 33, "Bravo" },
    { 296, 80, 121, 33, "Charlie" },
    { 424, 80, 121, 33, "Dog" },
    { 40, 120, 121, 33, "Echo" },
    { 168, 120, 121, 33, "Freddie" },
    { 296, 120, 121, 33, "Golf" },
    { 424, 120, 121, 33, "Hotel" },
    { 104, 256, 125, 30, "Information" },
    { 232, 256, 125, 30, "Contact" },
    { 360, 256, 125, 30, "About" },
    { 104, 400, 125, 30, "Information" },
    { 232, 400, 125, 30, "Contact" },
    { 360, 400, 125, 30, "About" },
    { 32, 304, 125, 30, "Information" },
    { 32, 336, 125, 30, "Information" },
    { 448, 304, 125, 30, "Information" },
    { 448, 336, 125, 30, "Information" },
};

void PrintPresented()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("presented %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

class TDemoWindow : public QWidget {
public:
    TDemoWindow()
        : FBackground(QStringLiteral("chilipepper2.jpg"))
    {
        setWindowTitle(QStringLiteral("Qt push buttons"));
        resize(597, 438);
        setStyleSheet(QString::fromLatin1(QtButtonStyleSheet));
        for (const TPlace& place : Buttons) {
            auto* button = new QPushButton(QString::fromUtf8(place.Text), this); // owned by the window
            button->setGeometry(place.X, place.Y, place.Width, place.Height);
            button->setCheckable(place.Height == 30);
        }
        for (const auto& [y, text] :
            { std::pair { 16, "TWeb2Button" }, std::pair { 184, "TWeb2TabButton" } }) {
            auto* heading = new QLabel(QString::fromLatin1(text), this); // owned by the window
            heading->setStyleSheet(QStringLiteral("font-size: 18pt"));
            heading->setGeometry(192, y, 217, 49);
        }
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), FBackground);
        if (FPresented)
            return;
        FPresented = true;
        // After this paint the backing store is flushed; the round trip comes after it.
        QTimer::singleShot(0, this, [] {
            QGuiApplication::sync();
            PrintPresented();
            QCoreApplication::quit();
        });
    }

private:
    QPixmap FBackground;
    bool FPresented = false;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    TDemoWindow window;
    window.show();
    return QApplication::exec();
}
