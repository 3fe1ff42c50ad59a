#include "accessibility.h"
#include "accessiblenotify.h"

#include "baseaddress.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "helpform.h"
#include "pciform.h"
#include "popupform.h"
#include "radiopanel.h"
#include "techform.h"
#include "twojumper.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <vector>

namespace {

const QString RING_DESCRIPTION = QStringLiteral("opens its settings window");

// A value that a screen reader reads as text and that nobody edits.
class TReadOnlyText : public QAccessibleTextInterface
{
public:
    virtual QString ValueText() const = 0;

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString value = ValueText();
        if (end < 0 || end > value.size())
            end = int(value.size());
        start = qBound(0, start, end);
        return value.mid(start, end - start);
    }
    int characterCount() const override { return int(ValueText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// The text of the label whose buddy is `widget`, if any: the number printed next
// to a jumper, "JP3" beside the relay jumper.
QString BuddyLabelText(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    for (const QObject *child : parent->children()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (label && label->buddy() == widget)
            return label->text();
    }
    return {};
}

// Text of a custom widget: what the program set on the widget wins over the
// interface's own words.
QString WidgetText(const QWidget *widget, QAccessible::Text t, const QString &name,
                   const QString &description = QString())
{
    switch (t) {
    case QAccessible::Name:
        return widget->accessibleName().isEmpty() ? name : widget->accessibleName();
    case QAccessible::Description:
        return widget->accessibleDescription().isEmpty() ? description
                                                         : widget->accessibleDescription();
    default:
        return {};
    }
}

class THighlightAccessible : public QAccessibleWidget, public TChangeReporter
{
public:
    explicit THighlightAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    TBoardHighlight *Highlight() const { return static_cast<TBoardHighlight *>(widget()); }

    // The ring's group has its popup on screen and pinned.
    bool Pinned() const
    {
        for (const TBoardHighlight *h : Highlight()->LinkedHighlights()) {
            if (h->Popup() && h->Popup()->isVisible() && h->Pinned())
                return true;
        }
        return false;
    }

    QString text(QAccessible::Text t) const override
    {
        return WidgetText(widget(), t, Highlight()->CaptionText(), RING_DESCRIPTION);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = s.checked = Pinned();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            Highlight()->Press();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void ReportChange() override
    {
        QAccessible::State changed;
        changed.pressed = changed.checked = true;
        QAccessibleStateChangeEvent event(widget(), changed);
        QAccessible::updateAccessibility(&event);
    }
};

class TTwoJumperAccessible : public QAccessibleWidget, public TChangeReporter
{
public:
    explicit TTwoJumperAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

    TTwoJumper *Jumper() const { return static_cast<TTwoJumper *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        const QString label = BuddyLabelText(widget());
        return WidgetText(widget(), t,
                          label.isEmpty() ? QStringLiteral("Jumper")
                                          : label + QStringLiteral(" jumper"));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Jumper()->Closed();
        return s;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &action) override
    {
        if (action == toggleAction())
            Jumper()->Click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void ReportChange() override
    {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget(), changed);
        QAccessible::updateAccessibility(&event);
    }
};

// A picture whose value is read as text; a change is reported as the whole text
// replaced.
class TTextValueAccessible : public QAccessibleWidget, public TReadOnlyText, public TChangeReporter
{
public:
    TTextValueAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void ReportChange() override
    {
        const QString now = ValueText();
        if (now == FReported)
            return;
        QAccessibleTextUpdateEvent event(widget(), 0, FReported, now);
        FReported = now;
        QAccessible::updateAccessibility(&event);
    }

protected:
    void Remember() { FReported = ValueText(); }

private:
    QString FReported;
};

class TThreeJumperAccessible : public TTextValueAccessible
{
public:
    explicit TThreeJumperAccessible(QWidget *w) : TTextValueAccessible(w, QAccessible::Button)
    {
        Remember();
    }

    TThreeJumper *Jumper() const { return static_cast<TThreeJumper *>(widget()); }

    QString ValueText() const override
    {
        return JumperStateText(Jumper()->JumperState(), Jumper()->Orientation());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return ValueText();
        const QString label = BuddyLabelText(widget());
        return WidgetText(widget(), t, label.isEmpty() ? QStringLiteral("Jumper") : label);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            Jumper()->Click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

class TBaseAddressAccessible;

// Child `index` of the switch stands for address bit 10 - N + index; the slot
// that shows that bit, counted from the left of the upright picture.
int SlotOfChild(int index, int numSwitches, bool leftToRight)
{
    return leftToRight ? numSwitches - 1 - index : index;
}

// One switch of the address switch, as a check box checked when ON. On a clickable
// switch it can be toggled, as a click on its lever does; otherwise it is read-only.
class TSwitchAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TSwitchAccessible(TBaseAddress *owner, int index) : FOwner(owner), FIndex(index) {}

    int Bit() const { return 10 - FOwner->NumSwitches() + FIndex; }
    int Slot() const { return SlotOfChild(FIndex, FOwner->NumSwitches(), FOwner->LeftToRight()); }
    bool On() const { return (((FOwner->AddressValue() >> Bit()) & 1) != 0) == FOwner->OnIsOne(); }
    bool Togglable() const { return isValid() && FOwner->Clickable(); }
    bool Focused() const
    {
        return Togglable() && FOwner->hasFocus() && FOwner->FocusedSwitch() == Slot();
    }

    bool isValid() const override { return FOwner && FIndex < FOwner->NumSwitches(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return FOwner ? QAccessible::queryAccessibleInterface(FOwner.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("A%1").arg(Bit());
        case QAccessible::Value:
            return On() ? QStringLiteral("ON") : QStringLiteral("OFF");
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.checkable = true;
        s.checked = On();
        s.readOnly = !FOwner->Clickable();
        s.focusable = Togglable();
        s.focused = Focused();
        if (!FOwner->isVisible())
            s.invisible = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        return Togglable() ? QStringList{toggleAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == toggleAction() && Togglable())
            FOwner->FlipSwitch(Slot());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TBaseAddress> FOwner;
    int FIndex = 0;
};

QRect TSwitchAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = FOwner->SwitchRect(Slot());
    return QRect(FOwner->mapToGlobal(local.topLeft()), local.size());
}

class TBaseAddressAccessible : public TTextValueAccessible
{
public:
    explicit TBaseAddressAccessible(QWidget *w) : TTextValueAccessible(w, QAccessible::Grouping)
    {
        Remember();
        FOn = SwitchesOn();
    }
    ~TBaseAddressAccessible() override
    {
        for (QAccessible::Id id : FSwitchIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    TBaseAddress *Switch() const { return static_cast<TBaseAddress *>(widget()); }

    QString ValueText() const override
    {
        return SwitchValueText(Switch()->AddressValue(), Switch()->NumSwitches(),
                               Switch()->OnIsOne());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return ValueText();
        return WidgetText(widget(), t, QStringLiteral("Address switch"));
    }

    int childCount() const override { return Switch()->NumSwitches(); }
    // On a clickable switch with the keyboard focus, the marked switch.
    QAccessibleInterface *focusChild() const override
    {
        const TBaseAddress *s = Switch();
        // Slot and child index map onto each other the same way in both directions.
        if (s->Clickable() && s->hasFocus())
            return child(SlotOfChild(s->FocusedSwitch(), s->NumSwitches(), s->LeftToRight()));
        return TTextValueAccessible::focusChild();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (int(FSwitchIds.size()) <= index) {
            auto *one = new TSwitchAccessible(Switch(), int(FSwitchIds.size()));
            FSwitchIds.push_back(QAccessible::registerAccessibleInterface(one));
        }
        return QAccessible::accessibleInterface(FSwitchIds[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < int(FSwitchIds.size()) && i < childCount(); ++i) {
            if (QAccessible::accessibleInterface(FSwitchIds[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *one = child(i);
            if (one && one->rect().contains(x, y))
                return one;
        }
        return nullptr;
    }

    void ReportChange() override
    {
        TTextValueAccessible::ReportChange();
        const std::vector<bool> now = SwitchesOn();
        for (int i = 0; i < int(now.size()); ++i) {
            if (i < int(FOn.size()) && FOn[i] == now[i])
                continue;
            if (QAccessibleInterface *one = child(i)) {
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent event(one, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
        FOn = now;
    }

private:
    std::vector<bool> SwitchesOn() const
    {
        std::vector<bool> on;
        const TBaseAddress *s = Switch();
        for (int i = 0; i < s->NumSwitches(); ++i) {
            const int bit = 10 - s->NumSwitches() + i;
            on.push_back((((s->AddressValue() >> bit) & 1) != 0) == s->OnIsOne());
        }
        return on;
    }

    mutable std::vector<QAccessible::Id> FSwitchIds;
    std::vector<bool> FOn;
};

// A widget with a fixed role and default name; what the program sets wins.
class TNamedAccessible : public QAccessibleWidget
{
public:
    TNamedAccessible(QWidget *w, QAccessible::Role role, std::function<QString()> name,
                     std::function<QString()> description = {})
        : QAccessibleWidget(w, role), FName(std::move(name)), FDescription(std::move(description))
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Description) {
            const QString name = FName ? FName() : QString();
            const QString description = FDescription ? FDescription() : QString();
            return WidgetText(widget(), t, name, description);
        }
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> FName;
    std::function<QString()> FDescription;
};

QString PlainText(const QPlainTextEdit *memo)
{
    return memo ? memo->toPlainText() : QString();
}

QAccessibleInterface *CreateInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("TBoardHighlight"))
        return new THighlightAccessible(w);
    if (className == QLatin1String("TTwoJumper"))
        return new TTwoJumperAccessible(w);
    if (className == QLatin1String("TThreeJumper"))
        return new TThreeJumperAccessible(w);
    if (className == QLatin1String("TBaseAddress"))
        return new TBaseAddressAccessible(w);
    if (className == QLatin1String("TBoardImage"))
        return new TNamedAccessible(w, QAccessible::Graphic,
                                    [] { return QStringLiteral("Photograph of the card"); });
    if (className == QLatin1String("TRadioPanel")) {
        // In its popup the panel is named after the popup's caption.
        return new TNamedAccessible(w, QAccessible::Grouping, [w] {
            return w->window() != w ? w->window()->windowTitle() : QString();
        });
    }
    if (className == QLatin1String("TPopupForm")) {
        auto *popup = static_cast<TPopupForm *>(w);
        return new TNamedAccessible(
            w, QAccessible::Dialog, [popup] { return popup->windowTitle(); },
            [popup] { return PlainText(popup->StatusMemo); });
    }
    if (className == QLatin1String("THelpForm")) {
        auto *help = static_cast<THelpForm *>(w);
        return new TNamedAccessible(
            w, QAccessible::Dialog, [help] { return help->windowTitle(); },
            [help] { return help->HelpRich ? help->HelpRich->toPlainText() : QString(); });
    }
    if (className == QLatin1String("TTechForm")) {
        auto *tech = static_cast<TTechForm *>(w);
        return new TNamedAccessible(
            w, QAccessible::Dialog, [tech] { return tech->windowTitle(); },
            [tech] { return PlainText(tech->TechMemo); });
    }
    if (className == QLatin1String("TPCIForm")) {
        auto *pci = static_cast<TPCIForm *>(w);
        return new TNamedAccessible(
            w, QAccessible::Dialog, [pci] { return pci->windowTitle(); },
            [pci] { return PlainText(pci->PCIMemo); });
    }
    return nullptr;
}

// The one registration of the interfaces, when the application object is made.
void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(CreateInterface);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAccessibleInterfaces)

QString SwitchValueText(int address, int numSwitches, bool onIsOne)
{
    QStringList parts;
    for (int bit = 10 - numSwitches; bit <= 9; ++bit) {
        const bool on = (((address >> bit) & 1) != 0) == onIsOne;
        parts << QStringLiteral("A%1 %2").arg(bit).arg(on ? QStringLiteral("ON")
                                                          : QStringLiteral("OFF"));
    }
    return parts.join(QStringLiteral(", ")) + QStringLiteral(": address ") +
           QString::number(address, 16).toUpper();
}

QString JumperStateText(TJumperState state, TOrientationType orientation)
{
    if (state == jsOpen)
        return QStringLiteral("no cap, all pins open");
    // The upright left end faces: left (otUp), right (otDown), down (otLeft), up (otRight).
    static const char *const NEAR_END[] = {"left", "right", "bottom", "top"};
    static const char *const FAR_END[] = {"right", "left", "top", "bottom"};
    if (orientation < otUp || orientation > otRight)
        orientation = otUp;
    if (state == jsLeft)
        return QStringLiteral("cap on %1 and middle pins")
            .arg(QLatin1String(NEAR_END[orientation]));
    return QStringLiteral("cap on middle and %1 pins").arg(QLatin1String(FAR_END[orientation]));
}
