// Message boxes built from the old platform's style flags, and their answers.

#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void boxFollowsItsFlags_data();
    void boxFollowsItsFlags();
    void answersFollowTheButtons_data();
    void answersFollowTheButtons();
    void hookAnswersInsteadOfTheBox();
};

void TestMessageBox::boxFollowsItsFlags_data()
{
    // Expected icons and buttons are kept as int, so enumerations and OR-ed button flags compare
    // as plain integers.
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<bool>("topmost");

    // Rows give flags both as raw values and built from MB_ constants, so both forms go through
    // CreateMessageBox.
    QTest::newRow("warning with OK, topmost (0x50030)")
        << 0x50030u << int(QMessageBox::Warning) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
        << int(QMessageBox::Ok) << true;
    QTest::newRow("Retry/Cancel, Cancel default (0x50135)")
        << 0x50135u << int(QMessageBox::Warning) << int(QMessageBox::Retry | QMessageBox::Cancel)
        << int(QMessageBox::Cancel) << int(QMessageBox::Cancel) << true;
    QTest::newRow("Retry/Cancel, Retry default")
        << unsigned(MB_RETRYCANCEL | MB_ICONERROR) << int(QMessageBox::Critical)
        << int(QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Retry)
        << int(QMessageBox::Cancel) << false;
    // A request for a second default on a box with only one button must fall back to that one
    // button.
    QTest::newRow("second default on a one-button box")
        << unsigned(MB_OK | MB_DEFBUTTON2) << int(QMessageBox::NoIcon) << int(QMessageBox::Ok)
        << int(QMessageBox::Ok) << int(QMessageBox::Ok) << false;
}

void TestMessageBox::boxFollowsItsFlags()
{
    QFETCH(unsigned, flags);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(bool, topmost);

    std::unique_ptr<QMessageBox> box(
        CreateMessageBox(QStringLiteral("text"), QStringLiteral("caption"), flags));
    QCOMPARE(box->text(), QStringLiteral("text"));
    QCOMPARE(box->windowTitle(), QStringLiteral("caption"));
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(int(box->standardButtons()), buttons);
    // standardButton maps the default and escape QPushButton back to its enumeration value, which
    // turns into 0 when no button is set.
    QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
    QCOMPARE(int(box->standardButton(box->escapeButton())), escapeButton);
    // Stays-on-top is read from the window flags.
    QCOMPARE(bool(box->windowFlags() & Qt::WindowStaysOnTopHint), topmost);
}

void TestMessageBox::answersFollowTheButtons_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << unsigned(MB_OK) << int(QMessageBox::Ok) << int(IDOK);
    QTest::newRow("Retry") << unsigned(MB_RETRYCANCEL) << int(QMessageBox::Retry) << int(IDRETRY);
    QTest::newRow("Cancel") << unsigned(MB_RETRYCANCEL) << int(QMessageBox::Cancel)
                            << int(IDCANCEL);
    // -1 marks the row that presses Escape instead of clicking a button; the answer must be the
    // same as for Cancel.
    QTest::newRow("Escape key") << unsigned(MB_RETRYCANCEL) << -1 << int(IDCANCEL);
}

void TestMessageBox::answersFollowTheButtons()
{
    QFETCH(unsigned, flags);
    QFETCH(int, button);
    QFETCH(int, answer);
    std::unique_ptr<QMessageBox> box(CreateMessageBox(QString(), QString(), flags));
    // Shown and exposed so that the button click and the key event reach a live dialog.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    if (button >= 0)
        box->button(QMessageBox::StandardButton(button))->click();
    else
        QTest::keyClick(box.get(), Qt::Key_Escape);
    // MessageBoxResult turns the button that closed the box into an ID-style answer.
    QCOMPARE(MessageBoxResult(*box), answer);
}

void TestMessageBox::hookAnswersInsteadOfTheBox()
{
    QString seen;
    // With a hook installed, ShowMessageBox returns the hook's answer; the flags reach the hook
    // unchanged, printed here as lowercase hex.
    SetMessageBoxHook([&](const QString &text, const QString &caption, unsigned flags) {
        seen = text + '|' + caption + '|' + QString::number(flags, 16);
        return int(IDRETRY);
    });
    QCOMPARE(ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), 0x50135), int(IDRETRY));
    QCOMPARE(seen, QStringLiteral("t|c|50135"));
    // Removing the hook again, so later calls are not answered by it; the call is expected to
    // return true.
    QVERIFY(SetMessageBoxHook(nullptr));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
