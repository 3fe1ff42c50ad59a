#pragma once
// Helpers for windows that place their controls by hand: fitting the client area
// around the controls, and buttons that answer keys wherever the focus is.

#include <QKeySequence>
#include <QList>
#include <QSize>

class QAbstractButton;
class QWidget;

// Heights and widths of the standard push buttons, in logical pixels.
constexpr int BUTTON_HEIGHT = 25;
constexpr int CLOSE_BUTTON_WIDTH = 73;
// The outer size a new window has before anything resizes it.
constexpr QSize NEW_WINDOW_OUTER_SIZE(320, 240);

// Moves the window's visible controls together so that their bounding rectangle
// starts at the client origin, and gives the client area that rectangle's size.
void FitToControls(QWidget *form);

// Makes `button` answer the keys in `keys` with a click, wherever the focus is in
// its window.
void ClickOnKeys(QAbstractButton *button, const QList<QKeySequence> &keys);
