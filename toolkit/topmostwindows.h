#pragma once
// Keeps the program's stay-on-top windows from covering its modal dialogs, as the
// old toolkit did: while a modal dialog or message box of the program is shown,
// its other stay-on-top windows (the popups, the help window) are ordinary
// windows, and once the last modal dialog has gone they are on top again.
// Installed on the application by TApplication; it watches every window shown.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class TTopMostWindows : public QObject
{
    Q_OBJECT
public:
    explicit TTopMostWindows(QObject *parent = nullptr);
    ~TTopMostWindows() override;

    // True while a modal window of the program is shown and the stay-on-top
    // windows are held down.
    bool Normalized() const { return !FModal.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ModalShown(QWidget *dialog);
    void ModalGone(QObject *dialog);
    void Normalize(QWidget *window);
    void Restore();

    QList<QObject *> FModal;              // the modal windows shown, in order
    QList<QPointer<QWidget>> FNormalized; // stay-on-top windows held down meanwhile
};
