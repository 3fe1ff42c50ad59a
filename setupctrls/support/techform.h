#pragma once
// The technical-support window that the setup supporter builds. It lays out its
// own controls: the support text and the Close button, which Esc presses.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class TTechForm : public QWidget
{
    Q_OBJECT
public:
    // `owner` is the main window; the window stays above it and dies with it.
    // `supportText` fills the memo.
    TTechForm(QWidget *owner, const QString &supportText);

    QPlainTextEdit *TechMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
