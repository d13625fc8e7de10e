// SPDX-License-Identifier: MIT
#pragma once
// The measuring stick: a Qt 5 push button styled by a style sheet (a vertical gradient,
// a 4 px radius and a border for each of normal, hover and pressed), as a program on Qt
// would have it. Needs a QApplication.
#include <QImage>

#include <memory>

class QPushButton;
class QWidget;

extern const char* const QtButtonStyleSheet;

enum class TQtButtonState { qsNormal, qsHovered, qsPressed };

class TQtStyledButton {
public:
    TQtStyledButton(int width, int height, const char* text, TQtButtonState state);
    ~TQtStyledButton();
    TQtStyledButton(const TQtStyledButton&) = delete;
    TQtStyledButton& operator=(const TQtStyledButton&) = delete;

    // Paints the button once, with QWidget::render, into Image().
    void Render();
    [[nodiscard]] const QImage& Image() const { return FImage; }

private:
    std::unique_ptr<QWidget> FParent;
    QPushButton* FButton; // owned by FParent
    QImage FImage; // ARGB32, premultiplied
};
