/*
 * Qt Test cases that drive the main window's menus by menu object name and item index, each
 * starting from a freshly loaded form. A case queues the dialogs it expects on the scripted UI,
 * with their answers, then triggers the item. It then checks the settings, the item list, the
 * visible widgets and the paths handed to the shell. VERIFY_DIALOGS checks the scripted dialogs
 * against what the item asked for, and cleanup checks that no window outlives a case.
 */
#include "mainwindow/mainform.h"

#include "pagekit/pageprompt.h"
#include "mainwindow/helppage.h"
#include "settings/program.h"
#include "viewer/widgets/frmsimplev.h"

#include "platform/widgets/dirlistbox.h"
#include "platform/widgets/imageview.h"

#include "listentries.h"
#include "testprogram.h"
#include "windowsleft.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTest>

using namespace mosaicon;

class TestMenus : public QObject
{
    Q_OBJECT

    struct Started
    {
        // Declared before form, so the test program exists before the form is built and is
        // destroyed only after the form.
        TestProgram tp;
        MainForm form;
        Started()
        {
            // Set before Form_Load so start-up sees this title.
            program().product_title = QStringLiteral("Mosaicon Pro v4.00");
            form.Form_Load();
        }
        // The menu name arrives as UTF-8 and is converted before the lookup; trigger runs the
        // item's handler synchronously.
        void click(const char* menu, int index) { form.menuItem(QString::fromUtf8(menu), index)->trigger(); }
    };

private slots:
    // Qt Test calls cleanup after every test function and after each data row.
    void cleanup() { VERIFY_NO_WINDOW_LEFT(); }

    // Each row names a File menu item by its index; all three need a loaded list and report when
    // it is empty.
    void emptyListMessages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addRow("Create HTML File") << 45 << "There are no files loaded to create an html.";
        QTest::addRow("Simple Images") << 47 << "No files are loaded to view.";
        QTest::addRow("View Images") << 50 << "No files are loaded to view.";
    }
    void emptyListMessages()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        Started s;
        // Emptying the list forces the no-files branch.
        s.form.itemlist()->clear();
        s.tp.ui.expectMessage(text);
        s.click("menuFileItem", index);
        VERIFY_DIALOGS(s.tp);
        // asked() records dialogs in the order they were shown, so the first entry is the message
        // expected above.
        QCOMPARE(s.tp.ui.asked().first().style, 48);
        // The same text is also left in the status bar.
        QCOMPARE(s.form.statusText(), text);
    }

    void itemsAskTheirDialog_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text"); // title or prompt; empty for a colour dialog
        using K = platform::ScriptedUi::Kind;
        // Kinds are stored as int in the column and cast back to the enum when fetched.
        QTest::addRow("Select Editor") << "menuFileItem" << 20 << int(K::File) << "Select HTML Editor";
        QTest::addRow("Editor's Command Line Parameters")
            << "menuFileItem" << 30 << int(K::Input)
            << "Enter the command line parameters for the HTML editor application.";
        QTest::addRow("Logo") << "menuFileItem" << 60 << int(K::File) << "Select Logo";
        QTest::addRow("Background Color") << "menuFileItem" << 70 << int(K::Color) << "";
        QTest::addRow("Thumbnails Background Color") << "menuThumbsItem" << 5 << int(K::Color) << "";
        QTest::addRow("Use Virtual Directory") << "menuOptionsItem" << 85 << int(K::File)
                                               << "Select Virtual Directory File";
    }
    void itemsAskTheirDialog()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Started s;
        // A list entry and a non-empty editor command give a wrongful cancel something visible to
        // wipe.
        s.form.itemlist()->addItem(QStringLiteral("/kept.jpg"));
        settings().editor_command = QStringLiteral("kept -x");
        // Snapshot of every setting, compared as a whole with operator== after the dialog.
        const Settings before = settings();
        using K = platform::ScriptedUi::Kind;
        // A nullopt answer scripts a cancel for whichever dialog kind the row names.
        if (K(kind) == K::File)
            s.tp.ui.expectFile(text, std::nullopt);
        else if (K(kind) == K::Input)
            s.tp.ui.expectInput(text, std::nullopt);
        else
            s.tp.ui.expectColor(std::nullopt);
        s.form.menuItem(menu, index)->trigger();
        VERIFY_DIALOGS(s.tp);
        // A cancel changes nothing.
        QVERIFY(settings() == before);
        QCOMPARE(listEntries(s.form.itemlist()), QStringList{QStringLiteral("/kept.jpg")});
    }

    // Simple Images browses a sorted copy: z.jpg, B.gif, a.txt show as a.txt, B.gif, z.jpg, so the
    // sort ignores case. Changes made in the viewer never reach the main list's order, selection
    // or current row.
    void simpleImagesBrowsesACopyOfTheList()
    {
        Started s;
        QListWidget* list = s.form.itemlist();
        list->clear();
        list->addItems({QStringLiteral("/pics/z.jpg"), QStringLiteral("/pics/B.gif"),
                        QStringLiteral("/pics/a.txt")});
        list->item(1)->setSelected(true);
        list->setCurrentRow(1);
        // The modal hook receives the viewer's model object, wraps it in a real FrmSimpleV and
        // opens it, so checks run while the menu item is still waiting.
        s.tp.ui.expectModal(QStringLiteral("frm_simplev"), [](QObject* object) {
            auto* value = qobject_cast<viewer::SimpleView*>(object);
            QVERIFY(value);
            viewer::FrmSimpleV dialog(value);
            dialog.open();
            viewer::FrmSimpleV* window = &dialog;
            QCOMPARE(listEntries(window->flelist()),
                     (QStringList{QStringLiteral("/pics/a.txt"), QStringLiteral("/pics/B.gif"),
                                  QStringLiteral("/pics/z.jpg")}));
            // Moving the copy's current row and selecting all entries must leave the main list
            // untouched.
            window->flelist()->setCurrentRow(2);
            window->flelist()->selectAll();
            // File item 99 closes the viewer, after which it is no longer visible.
            window->menuFileItem(99)->trigger();
            QVERIFY(!window->isVisible());
        });
        s.click("menuFileItem", 47);
        VERIFY_DIALOGS(s.tp);
        // The main list keeps its own order, its single selection at row 1, and current row 1.
        QCOMPARE(listEntries(list),
                 (QStringList{QStringLiteral("/pics/z.jpg"), QStringLiteral("/pics/B.gif"),
                              QStringLiteral("/pics/a.txt")}));
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
        QCOMPARE(list->currentRow(), 1);
    }

    void logoAndClearFileList()
    {
        Started s;
        // The logo file must exist on disk for the Select Logo answer to be taken.
        QImage(8, 8, QImage::Format_RGB32).save(s.tp.path("logo.png"));
        // With red in the low byte, 255 packs to QColor(255, 0, 0), the window colour checked
        // below.
        settings().logo_background = 255;
        s.tp.ui.expectFile(QStringLiteral("Select Logo"), s.tp.path("logo.png"));
        s.click("menuFileItem", 60);
        QCOMPARE(settings().logo_file.text(), s.tp.path("logo.png"));
        // The dialog record's title field carries the filter string offered for the logo.
        QCOMPARE(s.tp.ui.asked().first().title, QStringLiteral("All Files|*.*|BMP Files|*.bmp|GIF Files|*.gif|JPG Files|*.jpg"));
        // In the list view the logo stays hidden until the list is cleared.
        QVERIFY(!s.form.logo()->control().visible());
        // Item 80 clears the list; the list and directory widgets hide and the logo takes the
        // central area.
        s.click("menuFileItem", 80);
        QCOMPARE(s.form.itemlist()->count(), 0);
        QVERIFY(!s.form.itemlist()->isVisibleTo(&s.form));
        QVERIFY(!s.form.filedir()->isVisibleTo(&s.form));
        QVERIFY(s.form.logo()->control().visible());
        QCOMPARE(s.form.centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));

        // Item 65 drops the logo and stores the "{none}" marker, which hides the logo.
        s.click("menuFileItem", 65);
        QCOMPARE(settings().logo_file.text(), QStringLiteral("{none}"));
        QVERIFY(!s.form.logo()->control().visible());
        // With no logo, clearing the list leaves the window empty.
        s.click("menuFileItem", 80);
        QVERIFY(!s.form.logo()->control().visible());
        QVERIFY(!s.form.itemlist()->isVisibleTo(&s.form));
        VERIFY_DIALOGS(s.tp);
    }

    // Colours are packed with red in the low byte: (0x12, 0x34, 0x56) is stored as 0x563412.
    void coloursAreStored()
    {
        Started s;
        s.tp.ui.expectColor(QColor(0x12, 0x34, 0x56));
        s.click("menuFileItem", 70);
        QCOMPARE(settings().logo_background, 0x563412);
        QCOMPARE(s.form.centralWidget()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        QVERIFY(!program().color_dialog_cancelled);
        // A cancelled colour dialog raises the cancelled flag and keeps the stored value.
        s.tp.ui.expectColor(std::nullopt);
        s.click("menuFileItem", 70);
        QVERIFY(program().color_dialog_cancelled);
        QCOMPARE(settings().logo_background, 0x563412);

        // The thumbnail colour is kept as decimal text: "255" is offered to the dialog as #ff0000.
        // A chosen blue (0, 0, 255) is stored as 0xFF0000, which is 16711680.
        settings().thumb_bg_color = QStringLiteral("255");
        s.tp.ui.expectColor(QColor(0, 0, 255));
        s.click("menuThumbsItem", 5);
        VERIFY_DIALOGS(s.tp);
        QCOMPARE(s.tp.ui.asked().last().text, QColor(255, 0, 0).name());
        QCOMPARE(settings().thumb_bg_color.text(), QStringLiteral("16711680"));
    }

    // Item 25 empties the editor command.
    void clearEditorClearsTheCommand()
    {
        Started s;
        settings().editor_command = QStringLiteral("/usr/bin/edit");
        s.click("menuFileItem", 25);
        QVERIFY(settings().editor_command.isEmpty());
        // The leading newline matches only an Editor key at the start of a line of the written
        // settings file.
        QVERIFY(!s.tp.settingsText().contains(QStringLiteral("\nEditor=")));
    }

    // The virtual directory file lists one path per CRLF-terminated line.
    void virtualDirectoryFillsTheList()
    {
        Started s;
        s.tp.write("a.jpg", "a");
        // gone.jpg is never written, so it is dropped and only a.jpg reaches the list.
        s.tp.write("list.txt", (s.tp.path("a.jpg") + "\r\n" + s.tp.path("gone.jpg") + "\r\n").toUtf8());
        s.tp.ui.expectFile(QStringLiteral("Select Virtual Directory File"), s.tp.path("list.txt"));
        s.click("menuOptionsItem", 85);
        VERIFY_DIALOGS(s.tp);
        // The file dialog starts in the test folder.
        QCOMPARE(s.tp.ui.asked().first().defaultText, s.tp.folder());
        QCOMPARE(listEntries(s.form.itemlist()), QStringList{s.tp.path("a.jpg")});
        // Loading a virtual directory also gives the list a black background.
        QVERIFY(s.form.itemlist()->styleSheet().contains(QStringLiteral("background: black")));
    }

    // The three help items share one behaviour.
    void helpOpensTheHtmlHelp_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("Contents") << 0;
        QTest::addRow("Search For Help On") << 2;
        QTest::addRow("Help File (HTML format)") << 3;
    }
    // Without a custom help file the items open the start-up page as a fully encoded file URL. A
    // help_html_file path that does not exist opens nothing until the file is written.
    void helpOpensTheHtmlHelp()
    {
        QFETCH(int, index);
        Started s;
        // Start-up wrote the program's own page, and the items open it.
        QCOMPARE(s.tp.read("mknhelp.htm"), help_page_text());
        s.click("menuHelpItem", index);
        QCOMPARE(s.tp.shell.opened, QStringList{QUrl::fromLocalFile(s.tp.path("mknhelp.htm")).toString(QUrl::FullyEncoded)});
        s.tp.shell.opened.clear();

        // The space in the name is percent-encoded in the FullyEncoded URL compared below.
        settings().html_help_file = s.tp.path("help me.htm");
        s.click("menuHelpItem", index);
        QVERIFY(s.tp.shell.opened.isEmpty());
        s.tp.write("help me.htm", "<html>");
        s.click("menuHelpItem", index);
        QCOMPARE(s.tp.shell.opened, QStringList{QUrl::fromLocalFile(s.tp.path("help me.htm")).toString(QUrl::FullyEncoded)});
        VERIFY_DIALOGS(s.tp);
    }

    // lastKey seeds the last toolbar key; advanced is true for every item except Vertically
    // Aligned HTML.
    void pageItemsWriteThePageTheyName_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("lastKey");
        QTest::addColumn<bool>("advanced"); // else the vertically aligned page
        QTest::addRow("Advanced HTML right after start-up writes the advanced page")
            << "menuOutputItem" << 5 << "" << true;
        QTest::addRow("Vertically Aligned HTML right after start-up") << "menuOutputItem" << 80 << "" << false;
        QTest::addRow("Advanced HTML after the advanced button") << "menuOutputItem" << 5 << "advhtml" << true;
        QTest::addRow("Vertically Aligned HTML after the advanced button writes the vertically aligned page")
            << "menuOutputItem" << 80 << "advhtml" << false;
        QTest::addRow("Advanced HTML after the vertically aligned button writes the advanced page")
            << "menuOutputItem" << 5 << "full_image" << true;
        QTest::addRow("Create HTML File writes the advanced page whatever the last button")
            << "menuFileItem" << 45 << "" << true;
    }
    void pageItemsWriteThePageTheyName()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, lastKey);
        QFETCH(bool, advanced);
        Started s;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(s.tp.path("a.jpg")));
        s.form.itemlist()->addItem(s.tp.path("a.jpg"));
        // These settings make the page land at web/mosaik.htm, which is read below.
        settings().internet_ready = false;
        settings().rename_html = false;
        settings().auto_start_browser = false;
        settings().internet_dir = s.tp.path("web");
        program().last_toolbar_key = lastKey;
        // The page title prompt is answered by accepting its current answers.
        s.tp.ui.expectModal(QStringLiteral("frm_htmltitle"),
                            [](QObject* w) { qobject_cast<PagePrompt*>(w)->acceptAnswers(); });
        s.form.menuItem(menu, index)->trigger();
        // The advanced page links each picture from its thumbnail line; the
        // vertically aligned page centres each one.
        const QByteArray page = s.tp.read(QStringLiteral("web/mosaik.htm"));
        QVERIFY2(page.contains(advanced ? "<A HREF=\"a.jpg\"><img src=\"a.jpg\"" : "<center><a href=\"a.jpg\"><img"),
                 page.constData());
        VERIFY_DIALOGS(s.tp);
        // Writing a page from a menu leaves internet_ready and the last toolbar key as they were.
        QVERIFY(!settings().internet_ready);
        QCOMPARE(program().last_toolbar_key, lastKey);
    }

    // Item 25 of the popup passes the current entry's plain path, not a URL, to the shell.
    void popupOpensTheCurrentEntry()
    {
        Started s;
        QCOMPARE(s.form.findChild<QMenu*>(QStringLiteral("menuitemlistitems"))->title(),
                 QStringLiteral("Item List Menu"));
        s.form.itemlist()->addItems({QStringLiteral("/pics/a.jpg"), QStringLiteral("/pics/b c.jpg")});
        s.form.itemlist()->setCurrentRow(1);
        s.click("menuitemlistitems", 25);
        QCOMPARE(s.tp.shell.opened, QStringList{QStringLiteral("/pics/b c.jpg")});
        VERIFY_DIALOGS(s.tp);
    }

    // Both standard context-menu keys must open the popup.
    void popupOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addRow("the Menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
        QTest::addRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void popupOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Started s;
        QListWidget* list = s.form.itemlist();
        list->addItems({QStringLiteral("/pics/a.jpg"), QStringLiteral("/pics/b.jpg")});
        list->setCurrentRow(1);
        auto* popup = s.form.findChild<QMenu*>(QStringLiteral("menuitemlistitems"));
        // The key goes to the list itself; the popup must appear at the current row's centre in
        // global coordinates, mapped through the viewport.
        QTest::keyClick(list, Qt::Key(key), modifiers);
        QVERIFY(popup->isVisible());
        // At the current entry, where the user is.
        QVERIFY(popup->geometry().contains(
            list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).center()) + QPoint(1, 1)));
        // Closed here so cleanup's no-window check passes.
        popup->close();
    }
};

// QTEST_MAIN supplies main and the application; the moc include is needed because the Q_OBJECT
// class is defined in this file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
