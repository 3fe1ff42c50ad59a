#pragma once
// The one panel of a popup's status bar. Its hints name devices as this computer's
// system lists them, so text and tooltip are shown as they stand: a tooltip has no
// plain-text setting of its own and would take a name like "<b>x</b>" for HTML.

#include <QLabel>
#include <QString>

class TStatusPanel : public QLabel
{
public:
    explicit TStatusPanel(QWidget *parent);

    const QString &FullText() const { return FFullText; }
    // Shows `text` whole, or as much as `width` takes with an ellipsis and the whole
    // line as the tooltip.
    void SetFullText(const QString &text, int width);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Fit(int width);

    QString FFullText;
};
