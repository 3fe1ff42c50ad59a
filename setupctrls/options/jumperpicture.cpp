/*
 * Holds the colour and border setters and the input that counts as a click. Each setter stores a
 * changed value and asks for one repaint through Invalidate; an equal value asks for none. A left
 * press sets a flag that the matching release reads and clears, so a click needs both press and
 * release.
 */
#include "jumperpicture.h"

#include <QKeyEvent>
#include <QMouseEvent>

void TJumperPicture::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TJumperPicture::SetBaseColor(const QColor &value)
{
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    Invalidate();
}

void TJumperPicture::SetPinColor(const QColor &value)
{
    if (value == FPinColor)
        return;
    FPinColor = value;
    Invalidate();
}

void TJumperPicture::SetJumperColor(const QColor &value)
{
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    Invalidate();
}

void TJumperPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    event->accept();
}

// A click is a left press and release over the picture.
void TJumperPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside the rect is no click. The flag is cleared either way, so a later lone
    // release cannot count.
    const bool click = FLeftPressed && rect().contains(event->position().toPoint());
    FLeftPressed = false;
    event->accept();
    if (click)
        Click();
}

void TJumperPicture::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is ignored, so holding Space clicks once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        Click();
        return;
    }
    TOrientedPicture::keyPressEvent(event);
}
