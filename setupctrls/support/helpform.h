#pragma once
// The help window ("How to use this program") that the setup supporter builds.
// It lays out its own controls: the title line, the help text and the Start
// button, which hides the window and starts the guided tour on the board image.

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

class THelpForm : public QWidget
{
    Q_OBJECT
public:
    // `owner` is the main window; the help window stays above it and dies with it.
    // `helpRtf` is the help text as RTF. The client size is scaled to the screen.
    THelpForm(QWidget *owner, const QString &helpRtf);

    QTextEdit *HelpRich = nullptr;
    QLabel *HelpLabel = nullptr;
    QPushButton *StartButton = nullptr;

    // Hides the window, then sends the tour's start message to the first board
    // image among the main window's direct child controls.
    void StartButtonClick(QObject *sender);

    // Where the window's client area goes at its first showing, so that the
    // window stands centred over the main window.
    QPoint FirstPosition() const;

    // The window's client size scaled to a screen of `screen` pixels; it never
    // shrinks.
    static QSize ScaledClientSize(const QSize &client, const QSize &screen);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool FPlaced = false;
};
