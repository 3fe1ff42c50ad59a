#include "focusentry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <map>

namespace {

class TFocusEntryWatcher : public QObject
{
public:
    static TFocusEntryWatcher &Instance()
    {
        static auto *watcher = new TFocusEntryWatcher;
        return *watcher;
    }

    void Set(QWidget *container, std::function<void()> onEnter)
    {
        if (!onEnter) {
            FEntries.erase(container);
            return;
        }
        Entry &entry = FEntries[container];
        entry.Container = container;
        entry.OnEnter = std::move(onEnter);
        QObject::connect(container, &QObject::destroyed, this,
                         [this, container] { FEntries.erase(container); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            FocusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
        return false;
    }

private:
    struct Entry
    {
        QPointer<QWidget> Container;
        std::function<void()> OnEnter;
        bool EnteredOnce = false;
    };

    TFocusEntryWatcher()
    {
        qApp->installEventFilter(this);
        // focusChanged comes after the FocusIn events, so FLastFocus still names
        // the widget the focus came from while FocusIn is handled.
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { FLastFocus = now; });
    }

    // The widget a focus in a pop-up window (a combo box's list, a context menu, a
    // completer) stands for: the control that opened it. Qt hands such windows the
    // focus; the old toolkit never did, so focus that goes to them and back stays
    // where it was.
    QWidget *Origin(QWidget *widget) const
    {
        while (widget && widget->window()->windowType() == Qt::Popup) {
            QWidget *opener = widget->window()->parentWidget();
            widget = opener ? opener : FFocusBeforePopup.data();
            if (!opener)
                break;
        }
        return widget;
    }

    void FocusIn(QWidget *widget, Qt::FocusReason reason)
    {
        QWidget *from = Origin(FLastFocus);
        if (widget->window()->windowType() == Qt::Popup) {
            // Into a pop-up: remember where the focus was before, for pop-ups that
            // name no opener; no container is entered.
            if (!FLastFocus || FLastFocus->window()->windowType() != Qt::Popup)
                FFocusBeforePopup = FLastFocus;
            FLastFocus = widget;
            return;
        }
        // Collect the containers first and look each up again before calling it: a
        // handler may remove, replace or destroy other watched containers.
        std::vector<QWidget *> entered;
        for (auto &[key, entry] : FEntries) {
            QWidget *container = entry.Container;
            if (!container || (!container->isAncestorOf(widget) && container != widget))
                continue;
            const bool fromOutside = !from || (from != container && !container->isAncestorOf(from));
            if (!fromOutside)
                continue;
            if (reason == Qt::ActiveWindowFocusReason && entry.EnteredOnce)
                continue;
            entered.push_back(key);
        }
        FLastFocus = widget;
        for (QWidget *key : entered) {
            const auto it = FEntries.find(key);
            if (it == FEntries.end() || !it->second.Container)
                continue;
            it->second.EnteredOnce = true;
            const auto handler = it->second.OnEnter;
            handler();
        }
    }

    std::map<QWidget *, Entry> FEntries;
    QPointer<QWidget> FLastFocus;
    QPointer<QWidget> FFocusBeforePopup; // where the focus was when a pop-up took it
};

} // namespace

void SetOnEnter(QWidget *container, std::function<void()> onEnter)
{
    TFocusEntryWatcher::Instance().Set(container, std::move(onEnter));
}
