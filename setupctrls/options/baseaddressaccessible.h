#pragma once
// The address switch for a screen reader: a group named "Address switch" whose
// value reads every switch and the address as text, with one check box per switch
// from the lowest address bit up. On a clickable switch the check boxes toggle as a
// click on their levers does, and the one the keyboard marks has the focus.

#include "textvalueaccessible.h"

#include <vector>

class TBaseAddress;

class TBaseAddressAccessible : public TTextValueAccessible
{
public:
    explicit TBaseAddressAccessible(TBaseAddress *owner);
    ~TBaseAddressAccessible() override;

    TBaseAddress *Switch() const;

    QString ValueText() const override;
    QString text(QAccessible::Text t) const override;

    int childCount() const override;
    // On a clickable switch with the keyboard focus, the marked switch.
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    using TTextValueAccessible::text;

private:
    // The switches' interfaces, made when first asked for.
    mutable std::vector<QAccessible::Id> FSwitchIds;
};
