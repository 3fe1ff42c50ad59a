#include "statuspanel.h"

#include <QHelpEvent>
#include <QResizeEvent>
#include <QTextDocument>
#include <QToolTip>

TStatusPanel::TStatusPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TStatusPanel::SetFullText(const QString &text, int width)
{
    FFullText = text;
    Fit(width);
}

bool TStatusPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(toolTip()), this);
        return true;
    }
    return QLabel::event(event);
}

void TStatusPanel::resizeEvent(QResizeEvent *event)
{
    // A popup showing for the first time gets its line before the bar's layout has
    // given the panel its width.
    QLabel::resizeEvent(event);
    Fit(contentsRect().width());
}

void TStatusPanel::Fit(int width)
{
    const QString shown = fontMetrics().elidedText(FFullText, Qt::ElideRight, width);
    setText(shown);
    setToolTip(shown == FFullText ? QString() : FFullText);
}
