// Forms placed on the screen by the tests' own window system, which frames every window it shows.
#include "WindowPlacement.h"

#include <QScreen>
#include <QtTest>
#include <QWidget>

class tst_WindowPlacement : public QObject {
    Q_OBJECT

private slots:
    // A form taller than the screen, shown for the first time over its owner: the desktop has
    // not framed it yet, so its owner's frame is counted for it, and the whole frame, title bar
    // included, lies on the screen.
    void aFormNotYetFramedIsGivenItsOwnersFrame()
    {
        QWidget owner;
        const QRect room = owner.screen()->availableGeometry();
        owner.setGeometry(room.adjusted(100, 100, -100, -100));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QVERIFY(!(owner.frameGeometry().size() - owner.size()).isNull());

        QWidget form;
        form.resize(300, room.height() + 200);
        centreOn(&form, &owner);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect frame = form.frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QString("%1,%2 %3x%4 in %5x%6").arg(frame.x()).arg(frame.y())
                                                      .arg(frame.width()).arg(frame.height())
                                                      .arg(room.width()).arg(room.height())));
        QCOMPARE(frame.height(), room.height());
        QVERIFY(qAbs(frame.center().x() - owner.frameGeometry().center().x()) <= 1);
    }

    // Shown for the first time over a window framed otherwise (a maximised window has no border
    // at its foot; a full-screen one, as here, no frame at all), the form is placed by the frame it
    // was lent, then again by its own once the desktop has framed it: none of it hangs off the
    // screen, above or below.
    void aFormFramedOtherwiseThanItsOwnerIsPlacedAgainByItsOwnFrame()
    {
        QWidget owner;
        owner.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QCOMPARE(owner.frameGeometry(), owner.geometry());
        const QRect room = owner.screen()->availableGeometry();

        QWidget form;
        form.resize(300, room.height() + 200);
        centreOn(&form, &owner);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.frameGeometry() != form.geometry());
        const auto frame = [&form] {
            const QRect f = form.frameGeometry();
            return QString("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
        };
        QTRY_VERIFY2(room.contains(form.frameGeometry()), qPrintable(frame()));
        QCOMPARE(form.frameGeometry().height(), room.height());
        QVERIFY(qAbs(form.frameGeometry().center().x() - room.center().x()) <= 1);
    }
};

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
