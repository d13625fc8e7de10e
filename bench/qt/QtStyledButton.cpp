// SPDX-License-Identifier: MIT
#include "QtStyledButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

// Keeps one push button, styled by the sheet below, ready for repeated painting off the screen.
// The constructor does all the set-up: it places the button in a parent that is never shown, puts
// it into the requested state and clears the image. Render then only paints, so a timing loop
// around it measures no set-up.
const char* const QtButtonStyleSheet = "QPushButton {"
                                       "  color: white;"
                                       "  border: 1px solid #0a2447;"
                                       "  border-radius: 4px;"
                                       "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                       "    stop:0 #70a8dc, stop:0.5 #4a86c8, stop:1 #1c4587);"
                                       "}"
                                       "QPushButton:hover {"
                                       "  border: 1px solid #e6f2ff;"
                                       "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                       "    stop:0 #8cbcea, stop:0.5 #6a9fd8, stop:1 #2f5aa0);"
                                       "}"
                                       "QPushButton:pressed {"
                                       "  border: 1px solid #050f26;"
                                       "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                       "    stop:0 #1c4587, stop:0.5 #2f64a8, stop:1 #4a86c8);"
                                       "}";

TQtStyledButton::TQtStyledButton(int width, int height, const char* text, TQtButtonState state)
    : FParent(std::make_unique<QWidget>())
    , FButton(new QPushButton(QString::fromUtf8(text), FParent.get()))
    , FImage(width, height, QImage::Format_ARGB32_Premultiplied)
{
    // Leaves 10 pixels free on each side: a 121 x 33 button sits at (10, 10) in a 141 x 53 parent.
    FParent->resize(width + 20, height + 20);
    FButton->setStyleSheet(QString::fromLatin1(QtButtonStyleSheet));
    FButton->setGeometry(10, 10, width, height);
    // Qt polishes a widget when it is first shown, which never happens here, so the style is
    // applied by hand before the state is set.
    FButton->ensurePolished();
    if (state == TQtButtonState::qsHovered) {
        // Qt 5.15 shows :hover for WA_UnderMouse together with a mouse move, which sets
        // the button's own hover flag.
        FButton->setAttribute(Qt::WA_UnderMouse, true);
        QMouseEvent move(QEvent::MouseMove, QPointF(width / 2.0, height / 2.0), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(FButton, &move);
    }
    // Changes the look only; setDown emits no pressed or clicked signal.
    if (state == TQtButtonState::qsPressed)
        FButton->setDown(true);
    // A new QImage has uninitialised pixels.
    FImage.fill(Qt::transparent);
}

TQtStyledButton::~TQtStyledButton() = default;

void TQtStyledButton::Render()
{
    FButton->render(&FImage);
}
