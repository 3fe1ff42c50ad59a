#pragma once
// The picture of the card's address DIP switch. It holds the base address it
// shows: assigned as hexadecimal text, kept to the address bits that its switches
// cover, and given back as normalised upper-case text.

#include "orientedpicture.h"
#include "switchbits.h"
#include "vcl.h"

#include <QString>

#include <optional>
#include <vector>

// Switches a picture may have: with N switches the lowest bit shown is 10 - N.
constexpr int MIN_SWITCHES = 1;
constexpr int MAX_SWITCHES = 10;

// The address bits that `numSwitches` switches show: bits 10 - N up to 9.
// Throws std::invalid_argument for a count outside 1..10.
int SwitchMask(int numSwitches);

// Reads `text` as a hexadecimal address: letters are upper-cased, every character
// that is not a hexadecimal digit is dropped, and the digits are masked to the
// switches' bits. Nothing when no digit is left. More than eight significant
// digits throw EConvertError; a count outside 1..10 throws std::invalid_argument.
std::optional<int> ParseBaseAddress(const QString &text, int numSwitches);

// Where the parts of a W x H upright switch drawing lie, with N switches and a
// label font `f` pixels high.
struct TSwitchGeometry
{
    int Body = 0;       // bottom edge of the black body, top of the label strip
    int SlotTop = 0;    // top edge of every slot
    int SlotBottom = 0; // bottom edge of every slot
    int SlotWidth = 0;
    int Gap = 0;   // left margin before the first slot
    int Pitch = 0; // distance from one slot's left edge to the next one's
    int LeverLength = 0;
    std::vector<int> SlotX; // left edge of each slot, from the left
};
TSwitchGeometry SwitchGeometry(int W, int H, int numSwitches, int f);

// The address bit that switch `index` (counted from the left) stands for.
int SwitchBit(int index, int numSwitches, bool leftToRight);

// The switch whose slot holds the upright pixel (x, y), counted from the left; -1
// between the slots, on the "ON" mark and on the labels.
int SwitchAt(const TSwitchGeometry &geometry, int x, int y);

// The switch an arrow key moves to from switch `index` (counted from the left of
// the upright picture) of `numSwitches`, so that the mark goes to the lever that
// lies next to it on screen in the arrow's direction: the same switch at the end
// of the row, -1 for an arrow across the row or a key that is no arrow.
int SwitchAfterArrow(TOrientationType orientation, int index, int numSwitches, int key);

// The switch that lies first on screen, at the left or the top of the row.
int FirstSwitchOnScreen(TOrientationType orientation, int numSwitches);

class TBaseAddress : public TOrientedPicture
{
    Q_OBJECT
    Q_PROPERTY(QString BaseAddressStr READ BaseAddressStr WRITE SetBaseAddressStr)
    Q_PROPERTY(int NumSwitches READ NumSwitches WRITE SetNumSwitches)
    Q_PROPERTY(bool OnIsOne READ OnIsOne WRITE SetOnIsOne)
    Q_PROPERTY(bool LeftToRight READ LeftToRight WRITE SetLeftToRight)
    Q_PROPERTY(QColor SwitchColor READ SwitchColor WRITE SetSwitchColor)
    Q_PROPERTY(bool Clickable READ Clickable WRITE SetClickable)

public:
    explicit TBaseAddress(QWidget *parent = nullptr);
    ~TBaseAddress() override;

    const QString &BaseAddressStr() const { return FBaseAddressStr; }
    // Parses and masks; the text is rewritten only when the address changes.
    // Throws EConvertError for more than eight significant digits, changing nothing.
    void SetBaseAddressStr(const QString &text);

    // The address shown.
    int AddressValue() const { return FAddressValue; }
    // Whether the switch of address bit `bit` stands in its ON position: ON means 0
    // unless OnIsOne.
    bool SwitchIsOn(int bit) const { return ::SwitchIsOn(FAddressValue, bit, FOnIsOne); }

    int NumSwitches() const { return FNumSwitches; }
    // 1 to 10; anything else throws std::invalid_argument and changes nothing. The
    // stored address is not re-masked until the next BaseAddressStr assignment.
    void SetNumSwitches(int value);
    bool OnIsOne() const { return FOnIsOne; }
    void SetOnIsOne(bool value);
    bool LeftToRight() const { return FLeftToRight; }
    void SetLeftToRight(bool value);
    QColor SwitchColor() const { return FSwitchColor; }
    void SetSwitchColor(const QColor &value);

    // Off by default: the picture only shows the address (it takes the focus but no
    // key). On, a left click on a switch's slot flips that switch (FlipSwitch), and
    // on the focused picture the arrow keys move a mark from lever to lever and
    // Space flips the marked switch.
    bool Clickable() const { return FClickable; }
    void SetClickable(bool value);

    // The switch under the point `pos` of the control, counted from the left of the
    // upright picture, or -1 where there is none.
    int SwitchAtPoint(QPoint pos) const;
    // Flips switch `index` (counted from the left of the upright picture): its bit of
    // the address changes, BaseAddressStr takes the new address, then SwitchClicked.
    void FlipSwitch(int index);

    // The switch the keyboard acts on, counted from the left of the upright picture:
    // the first on screen until the arrow keys have moved the mark.
    int FocusedSwitch() const;
    // Moves the mark; an index outside the switches changes nothing.
    void SetFocusedSwitch(int index);

    // Where the slot of switch `index` lies in the control, or an empty rectangle
    // when there is no such switch.
    QRect SwitchRect(int index) const;

    // The label font and its pixel height f.
    static QFont LabelFont();

signals:
    // A click (or Space, or an assistive tool) has flipped a switch and so changed
    // the address.
    void SwitchClicked();

protected:
    void DrawUpright(QPainter &painter, int W, int H) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Tells a listening screen reader that the address changed from `previous`: the
    // switch's text, then each switch that moved.
    void ReportAddressChange(int previous);
    // Tells a listening screen reader which switch the keyboard marks.
    void ReportFocusedSwitch();

    QString FBaseAddressStr = QStringLiteral("0");
    int FAddressValue = 0;
    int FNumSwitches = 7;
    bool FOnIsOne = false;
    bool FLeftToRight = false;
    QColor FSwitchColor = QColor(0xFF, 0xFF, 0xFF);
    bool FClickable = false;
    int FPressedSwitch = -1; // the switch a left press began on
    int FFocusedSwitch = -1; // the switch marked for the keyboard; -1 before any arrow
};
