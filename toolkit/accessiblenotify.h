#pragma once
// Changes of the custom-painted controls, reported to assistive technology when any
// listens. The interfaces that report their own changes implement TChangeReporter.

class QWidget;

class TChangeReporter
{
public:
    virtual ~TChangeReporter() = default;
    virtual void ReportChange() = 0;
};

// A widget's state or value changed: tells assistive technology, when any listens.
// The rings report their pinned state, the jumpers their cap, the switch its
// address (and each of its switches).
void NotifyAccessibleChange(QWidget *widget);

// The keyboard's place inside a focused widget moved (the marked lever of the
// address switch): tells assistive technology which child now has the focus.
void NotifyAccessibleFocus(QWidget *widget);
