/*
 * Exposes the address DIP switch to assistive tools as a grouping whose value is the switches'
 * text and whose children are one check box per switch, ordered from the lowest address bit up.
 * child() creates the child interfaces on demand and registers them with QAccessible; their ids
 * stay in FSwitchIds until the destructor deletes them. Each child reads its bit, slot, state and
 * rectangle from the widget on every query, so later changes to the switch count, direction or
 * clickability show up without rebuilding anything.
 */
#include "baseaddressaccessible.h"

#include "baseaddress.h"
#include "namedaccessible.h"
#include "optionwords.h"

#include <QPointer>

namespace {

// Child `index` of the switch stands for address bit LowestSwitchBit + index; the
// slot that shows that bit, counted from the left of the upright picture. Slot and
// child index map onto each other the same way in both directions, as the switch
// counts them.
int SlotOfChild(int index, int numSwitches, bool leftToRight)
{
    // Example with 7 switches (lowest bit 3) read left to right: child 0 is bit 3, SwitchBit(0) is
    // 9, and 9 - 3 gives slot 6, whose bit is again 3. Right to left, the result is the index
    // itself.
    return SwitchBit(index, numSwitches, leftToRight) - LowestSwitchBit(numSwitches);
}

// One switch of the address switch, as a check box checked when ON. On a clickable
// switch it can be toggled, as a click on its lever does; otherwise it is read-only.
class TSwitchAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TSwitchAccessible(TBaseAddress *owner, int index) : FOwner(owner), FIndex(index) {}

    // Child indices count up from the lowest shown bit, so child 0 of 7 switches is bit 3.
    int Bit() const { return LowestSwitchBit(FOwner->NumSwitches()) + FIndex; }
    int Slot() const { return SlotOfChild(FIndex, FOwner->NumSwitches(), FOwner->LeftToRight()); }
    bool On() const { return FOwner->SwitchIsOn(Bit()); }
    bool Togglable() const { return isValid() && FOwner->Clickable(); }
    bool Focused() const
    {
        return Togglable() && FOwner->hasFocus() && FOwner->FocusedSwitch() == Slot();
    }

    // Registered children outlive a smaller NumSwitches and, through the QPointer, the widget
    // itself. Every query therefore checks that the index still names a switch.
    bool isValid() const override { return FOwner && FIndex < FOwner->NumSwitches(); }
    // The switch has no QObject of its own, so its window is taken from the parent interface.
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
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = FOwner->SwitchRect(Slot());
        // Accessibility rectangles are in screen coordinates, but SwitchRect gives control
        // coordinates.
        return QRect(FOwner->mapToGlobal(local.topLeft()), local.size());
    }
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
        // A tool may call an action by name whatever actionNames listed, so Togglable is checked
        // again here.
        if (action == toggleAction() && Togglable())
            FOwner->FlipSwitch(Slot());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TBaseAddress> FOwner;
    int FIndex = 0;
};

} // namespace

TBaseAddressAccessible::TBaseAddressAccessible(TBaseAddress *owner)
    : TTextValueAccessible(owner, QAccessible::Grouping)
{}

TBaseAddressAccessible::~TBaseAddressAccessible()
{
    for (QAccessible::Id id : FSwitchIds)
        QAccessible::deleteAccessibleInterface(id);
}

TBaseAddress *TBaseAddressAccessible::Switch() const
{
    return static_cast<TBaseAddress *>(widget());
}

QString TBaseAddressAccessible::ValueText() const
{
    return SwitchValueText(Switch()->AddressValue(), Switch()->NumSwitches(), Switch()->OnIsOne());
}

QString TBaseAddressAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return ValueText();
    return WidgetText(widget(), t, QStringLiteral("Address switch"));
}

int TBaseAddressAccessible::childCount() const
{
    return Switch()->NumSwitches();
}

QAccessibleInterface *TBaseAddressAccessible::focusChild() const
{
    const TBaseAddress *s = Switch();
    // FocusedSwitch counts slots. SlotOfChild maps slots and child indices the same way in both
    // directions, so it turns the slot into the child index.
    if (s->Clickable() && s->hasFocus())
        return child(SlotOfChild(s->FocusedSwitch(), s->NumSwitches(), s->LeftToRight()));
    return TTextValueAccessible::focusChild();
}

QAccessibleInterface *TBaseAddressAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Interfaces are created in index order up to the one asked for. The id list only grows, so a
    // later call reuses the ids already registered.
    while (int(FSwitchIds.size()) <= index) {
        auto *one = new TSwitchAccessible(Switch(), int(FSwitchIds.size()));
        FSwitchIds.push_back(QAccessible::registerAccessibleInterface(one));
    }
    return QAccessible::accessibleInterface(FSwitchIds[index]);
}

int TBaseAddressAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Ids beyond the current switch count are kept for reuse but are not reported as children.
    for (int i = 0; i < int(FSwitchIds.size()) && i < childCount(); ++i) {
        if (QAccessible::accessibleInterface(FSwitchIds[i]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *TBaseAddressAccessible::childAt(int x, int y) const
{
    // A linear search that may create children on the way; (x, y) is in screen coordinates, like
    // rect().
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *one = child(i);
        if (one && one->rect().contains(x, y))
            return one;
    }
    return nullptr;
}
