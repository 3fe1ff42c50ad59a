#pragma once
// The window listing the installed cards, built by the setup supporter when its
// owner supplies a text per card. It lays out its own controls: the list and the
// Close button, which Esc presses.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class TPCIForm : public QWidget
{
    Q_OBJECT
public:
    // `owner` is the main window; the window stays above it and dies with it.
    // The caption names the cards as `cardName`.
    TPCIForm(QWidget *owner, const QString &cardName);

    QPlainTextEdit *PCIMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
