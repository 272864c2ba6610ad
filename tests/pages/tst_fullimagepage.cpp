/*
 * Tests create_full_img_page, which writes the full-size page for one picture of a page run. Each
 * Run sets up the program with its settings file in a temporary folder, asks for full-size pages
 * with options (layout #1 on the left, default colours) and writes a 40 by 20 red JPEG named "cat
 * one.jpg" in web/. It then starts an "advhtml" run that uses default values, so no title prompt
 * shows unless a test turns that off. Each test passes the run, an in/out page name, the file name
 * and its path; afterwards the name is either a new page or the picture's own name.
 */
#include "pages/fullimagepage.h"
#include "pagekit/pagerun.h"

#include "settings/program.h"

#include "platform/profilefile.h"

#include "expectedpage.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace mosaicon;

class TestFullImagePage : public QObject
{
    Q_OBJECT

    struct Run
    {
        TestProgram tp;
        QString picture;
        // The run lives as long as the fixture, so the tests can reach its prompt and generated
        // files.
        std::unique_ptr<PageRun> pageRun;
        Run()
        {
            Program& p = program();
            p.ini_file_path = tp.path("mosaik.ini");
            Settings& s = p.settings;
            s.full_img_with_options = true;
            s.full_img_location = QStringLiteral("left");
            s.full_img_layout = QStringLiteral("#1");
            setDefaultPageColours();
            s.table_cell_padding = QStringLiteral("10");
            QDir(tp.folder()).mkdir(QStringLiteral("web"));
            picture = tp.path("web/cat one.jpg");
            QImage img(40, 20, QImage::Format_RGB32);
            img.fill(Qt::red);
            img.save(picture, "JPEG");
            pageRun = start_page_run({}, QStringLiteral("advhtml"));
            // With default values on, no title box is asked for; the title tests set this to
            // false.
            pageRun->prompt().o_use_default_values.value = true;
        }
        QByteArray page(const QString& ref) const { return tp.read(QStringLiteral("web/") + ref); }
    };

private slots:
    void imageOnlyPage()
    {
        Run run;
        // The name starts as "unchanged" so the test can see it replaced.
        QString ref = QStringLiteral("unchanged");
        QVERIFY(create_full_img_page(*run.pageRun, ref, QStringLiteral("cat one.jpg"), run.picture));
        // The page's name is eight digits and ".htm".
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}\\.htm$")).match(ref).hasMatch(), qPrintable(ref));
        COMPARE_PAGE(run.page(ref), "pages/fullimage-image-only.htm");
        // The written page is the only file the run records.
        QCOMPARE(run.pageRun->generated().o_flist.entries,
                 QStringList{run.tp.path(QStringLiteral("web/") + ref)});
        VERIFY_DIALOGS(run.tp);
    }

    void noPageWhenNotAskedOrNotAPicture_data()
    {
        QTest::addColumn<bool>("withOptions");
        QTest::addColumn<QString>("ref");
        // With options off, no page is made and the picture is linked directly.
        QTest::addRow("display the image only") << false << "cat one.jpg";
        // A PNG gets no page even with options on.
        QTest::addRow("not a GIF or JPEG") << true << "cat.png";
    }
    void noPageWhenNotAskedOrNotAPicture()
    {
        QFETCH(bool, withOptions);
        QFETCH(QString, ref);
        Run run;
        settings().full_img_with_options = withOptions;
        QString page;
        QVERIFY(create_full_img_page(*run.pageRun, page, ref, run.picture));
        // The name passed in comes back as it was, and nothing is recorded.
        QCOMPARE(page, ref);
        QVERIFY(run.pageRun->generated().o_flist.entries.isEmpty());
    }

    void textLayouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("expected");
        QTest::addRow("#1 image, rule, text") << "#1" << true << "pages/fullimage-layout-1.htm";
        QTest::addRow("#3 text beside image") << "#3" << true << "pages/fullimage-layout-3.htm";
        // Layout #4 gets no text file here.
        QTest::addRow("#4 without a text is the image alone") << "#4" << false << "pages/fullimage-layout-4.htm";
        QTest::addRow("an unknown layout has neither") << "#9" << true << "pages/fullimage-layout-unknown.htm";
    }
    void textLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(bool, withText);
        QFETCH(QString, expected);
        Run run;
        settings().full_img_use_text = true;
        settings().full_img_layout = layout;
        if (withText) {
            run.tp.write("cat.txt", "A cat.\r\nIn the sun.\r\n");
            // "Associated Text" maps the picture's path to the file holding its text.
            settingsFile().put(QStringLiteral("Associated Text"), run.picture,
                               run.tp.path("cat.txt"));
        }
        QString ref;
        QVERIFY(create_full_img_page(*run.pageRun, ref, QStringLiteral("cat one.jpg"), run.picture));
        COMPARE_PAGE(run.page(ref), expected);
    }

    void bannersCopyrightAndAStoredTitle()
    {
        Run run;
        Program& p = program();
        run.pageRun->prompt().top_banner_ref = QStringLiteral("top.gif");
        p.settings.top_banner_link = QStringLiteral("index.htm");
        run.pageRun->prompt().bottom_banner_ref = QStringLiteral("bottom banner.jpg");
        p.settings.file_title = true;
        platform::ProfileFile& ini = settingsFile();
        ini.put(QStringLiteral("Captions"), QStringLiteral("Copyright"), QStringLiteral("&copy; 2024"));
        ini.put(QStringLiteral("Associated Text Title"), run.picture, QStringLiteral("Tom <i>asleep</i>"));
        QString ref;
        QVERIFY(create_full_img_page(*run.pageRun, ref, QStringLiteral("cat one.jpg"), run.picture));
        COMPARE_PAGE(run.page(ref), "pages/fullimage-banners.htm");
    }

    void typedTitleIsKeptForTheImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed"); // "" leaves the proposed name in the box
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("stored");
        QTest::addRow("a typed title is stored and goes in as typed")
            << "cat one.jpg" << "Garfield <i>the cat</i>"
            << QByteArray("<title>cat one.jpg</title>\r\n<body bgcolor=#FFFFFF text=#000000 link=#0000FF vlink=#FF0000 "
                          "alink=#000000 >\r\n<center><strong><h1>Garfield <i>the cat</i></h1>")
            << "Garfield <i>the cat</i>";
        // A name holding '<', '>' and '&' is escaped in the title and the heading; left unchanged,
        // it is not stored as a title.
        QTest::addRow("the picture's name left in the boxes is text, and not stored")
            << "lt<gt>&.jpg" << ""
            << QByteArray("<title>lt&lt;gt&gt;&amp;.jpg</title>\r\n<body bgcolor=#FFFFFF text=#000000 link=#0000FF "
                          "vlink=#FF0000 alink=#000000 >\r\n<center><strong><h1>lt&lt;gt&gt;&amp;.jpg</h1>")
            << "";
    }
    void typedTitleIsKeptForTheImage()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QByteArray, lines);
        QFETCH(QString, stored);
        Run run;
        // The first row's name is the fixture's own picture; the second gets a copy under its odd
        // name.
        const QString picture = run.tp.path(QStringLiteral("web/") + name);
        if (picture != run.picture)
            QVERIFY(QFile::copy(run.picture, picture));
        run.pageRun->prompt().o_use_default_values.value = false;
        // The title box is answered as a user would: a title typed if one is given, then accepted.
        run.tp.ui.expectModal(QStringLiteral("frm_htmltitle"), [typed](QObject* w) {
            auto* prompt = qobject_cast<PagePrompt*>(w);
            if (!typed.isEmpty())
                prompt->o_title.text = typed;
            prompt->acceptAnswers();
        });
        QString ref;
        QVERIFY(create_full_img_page(*run.pageRun, ref, name, picture));
        VERIFY_DIALOGS(run.tp);
        // An empty stored value means no title was kept for the picture.
        QCOMPARE(settingsFile().get(QStringLiteral("Associated Text Title"), picture), stored);
        QVERIFY2(run.page(ref).contains(lines), run.page(ref).constData());
    }

    void cancelReturnsAtOnce()
    {
        Run run;
        run.pageRun->prompt().o_use_default_values.value = false;
        run.tp.ui.expectModal(QStringLiteral("frm_htmltitle"),
                              [](QObject* w) { qobject_cast<PagePrompt*>(w)->b_cancel_exit_Click(); });
        // Cancelling must leave the name as it was, stop the run and record no page; the
        // function's result is not checked.
        QString ref = QStringLiteral("unchanged");
        create_full_img_page(*run.pageRun, ref, QStringLiteral("cat one.jpg"), run.picture);
        QCOMPARE(ref, QStringLiteral("unchanged"));
        QVERIFY(run.pageRun->stopped());
        QVERIFY(run.pageRun->generated().o_flist.entries.isEmpty());
    }
};

QTEST_MAIN(TestFullImagePage)
#include "tst_fullimagepage.moc"
