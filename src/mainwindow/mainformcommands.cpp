// The main window's toolbar and menu commands.
#include "mainwindow/commandtable.h"
#include "mainwindow/mainform.h"
#include "mainwindow/multidrive.h"
#include "mainwindow/quickview.h"

#include "dialogs/aboutbox.h"
#include "dialogs/assoctext.h"
#include "dialogs/editorsetting.h"
#include "dialogs/htmloptions.h"
#include "dialogs/slideoptions.h"

#include "settings/pickers.h"
#include "settings/profiles.h"
#include "settings/program.h"
#include "settings/startup.h"
#include "settings/warning.h"

#include "pages/createhtml.h"
#include "pages/quickpage.h"

#include "pagekit/generatedfiles.h"
#include "pagekit/pageprompt.h"

#include "slides/slideshow.h"

#include "viewer/fileoperations.h"
#include "viewer/librarycatalog.h"
#include "viewer/simpleview.h"
#include "viewer/viewimages.h"

#include "platform/events.h"
#include "platform/files.h"
#include "platform/ui.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolBar>

namespace mosaicon {

namespace {

QStringList listEntries(const QListWidget& list)
{
    QStringList entries;
    entries.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        entries.append(list.item(i)->text());
    return entries;
}

// The one warning shared by delete, remove and associate text when firstSelected finds no selected
// row.
const QString noSelection = QStringLiteral("You must select one or more files in order to use this option.");

// Builds a toolbar entry. The key is the name that press, the menu items and last_toolbar_key use
// for it, and the tool tip is kept as its caption.
Command button(const char* key, const char* toolTip, QStyle::StandardPixmap icon,
               Command::Handler run)
{
    return {.kind = Command::Kind::Button,
            .key = QString::fromUtf8(key),
            .caption = QString::fromUtf8(toolTip),
            .run = run,
            .icon = icon};
}

// A menu bar heading; its optional handler is stored as the command's run, which the File menu
// uses to refresh the toolbar.
Command menu(const QString& name, const char* title, Command::Handler afterEveryItem = nullptr)
{
    return {.kind = Command::Kind::Menu,
            .menu = name,
            .caption = QString::fromUtf8(title),
            .run = afterEveryItem};
}

// A context menu heading with no handler; the item list menu is built from it and the items under
// its name.
Command popup(const QString& name, const char* title)
{
    return {.kind = Command::Kind::Popup, .menu = name, .caption = QString::fromUtf8(title)};
}

// Lets two menu items run the localfile button's handler through the table, so they behave exactly
// as the button does.
void pressLocalFile(MainForm& f)
{
    MainForm::commands().press(f, QStringLiteral("localfile"));
}

// An entry placed directly on the menu bar at index 0, whose handler runs when it is chosen.
Command barItem(const QString& name, const char* caption, Command::Handler run = nullptr)
{
    return {.kind = Command::Kind::BarItem,
            .menu = name,
            .index = 0,
            .caption = QString::fromUtf8(caption),
            .run = run};
}

// A menu item is identified by its menu name and index, which runMenuItem passes to click. Indexes
// leave gaps, as 5, 10, 15, and need not be consecutive.
Command item(const QString& menu, int index, const char* caption, Command::Handler run = nullptr)
{
    return {.kind = Command::Kind::Item,
            .menu = menu,
            .index = index,
            .caption = QString::fromUtf8(caption),
            .run = run};
}

// Built like item but checkable; the clipboard handler reads the item's checked state through
// menuItem with the same menu and index.
Command checkable(const QString& menu, int index, const char* caption, Command::Handler run = nullptr)
{
    return {.kind = Command::Kind::Checkable,
            .menu = menu,
            .index = index,
            .caption = QString::fromUtf8(caption),
            .run = run};
}

// An entry under menu that opens the menu named by opens; the items added under that name, as the
// thumbnail color, hang beneath it.
Command submenu(const QString& menu, int index, const char* caption, const QString& opens)
{
    return {.kind = Command::Kind::Submenu,
            .menu = menu,
            .index = index,
            .caption = QString::fromUtf8(caption),
            .opens = opens};
}

// Without an index the separator takes noIndex; the Help menu gives its separators explicit
// indexes 4 and 8.
Command separator(const QString& menu, int index = Command::noIndex)
{
    return {.kind = Command::Kind::Separator, .menu = menu, .index = index};
}

} // namespace

// The table is a function-local static, built once on the first call and shared by every later
// call; entries are listed toolbar first, then menus in menu bar order.
const CommandTable& MainForm::commands()
{
    static const CommandTable table({
        // The toolbar, in button order.
        button("exit", "Exit The Application", QStyle::SP_DialogCloseButton,
               [](MainForm& f) { finishup(&f); }),
        button("savelist", "Save The File List To A Text File", QStyle::SP_DialogSaveButton,
               [](MainForm& f) {
                   // An empty list is refused with a warning, so no empty profile is written.
                   if (f.m_itemlist->count() == 0)
                       warn_and_show_status(QStringLiteral("No files are loaded to save."));
                   else
                       save_file_list_profile(listEntries(*f.m_itemlist));
               }),
        button("loadlist", "Load A List Of File Names From A Text File",
               QStyle::SP_DialogOpenButton, [](MainForm& f) { f.loadProfile(); }),
        button("localfile", "Locate And Load Files Names", QStyle::SP_FileDialogContentsView,
               [](MainForm& f) {
                   // The status line is cleared and the toolbar refreshed before the dialog opens.
                   // The dialog, defined in multidrive.cpp, edits this window's item list and
                   // browsing controls itself before it returns.
                   platform::show_status(QString());
                   f.refreshToolbar();
                   frm_multi_drive.showModal();
                   frm_multi_drive.unload();
               }),
        button("viewfiles", "View The Images In The File List", QStyle::SP_FileDialogDetailedView,
               [](MainForm& f) {
                   // The viewer opens only when there is at least one entry; otherwise the user is
                   // warned.
                   if (f.m_itemlist->count() == 0)
                       warn_and_show_status(QStringLiteral("No files are loaded to view."));
                   else
                       f.viewImages();
               }),
        button("quickhtml", "Create A Quick HTML File With Images", QStyle::SP_MediaSeekForward,
               [](MainForm& f) {
                   // Unlike the other page buttons this run does not go through runLocked, so the
                   // toolbar and menus stay enabled and m_run stays null. The run is owned by this
                   // lambda and lives until the dialog has closed and been unloaded, so the
                   // pointer passed to setRun stays valid throughout.
                   const auto run = f.startRun(QStringLiteral("quickhtml"));
                   frm_quickview.load()->setRun(run.get());
                   frm_quickview.showModal();
                   frm_quickview.unload();
               }),
        button("simplehtml", "Create A Simple HTML File With Images", QStyle::SP_FileIcon,
               [](MainForm& f) { f.runPage(QStringLiteral("simplehtml"), &go_create_simple_html, false); }),
        button("advhtml", "Create An Advanced HTML File From File List",
               QStyle::SP_FileDialogListView,
               [](MainForm& f) { f.runPage(QStringLiteral("advhtml"), &go_create_html, false); }),
        button("full_image", "Create Vertically Aligned Image HTML", QStyle::SP_ArrowDown,
               [](MainForm& f) { f.runPage(QStringLiteral("full_image"), &go_create_html, true, true); }),
        button("slideshow", "Create A HTML Slide Show From File List", QStyle::SP_MediaPlay,
               [](MainForm& f) { f.runPage(QStringLiteral("slideshow"), &go_create_slideshow, false); }),
        button("delete", "Delete The Selected File(s) From Disk", QStyle::SP_TrashIcon,
               [](MainForm& f) { f.deleteOrRemove(true); }),
        button("remove", "Remove The Selected File(s) From The List.",
               QStyle::SP_DialogDiscardButton, [](MainForm& f) { f.deleteOrRemove(false); }),
        button("associate text", "Associate Text With Image", QStyle::SP_FileDialogInfoView,
               [](MainForm& f) { f.associateText(); }),

        // The menus, in menu bar order; an item without a handler does nothing yet.
        menu(menus::file, "&File", [](MainForm& f) { f.refreshToolbar(); }),
        item(menus::file, 5, "&Auto Select"),
        item(menus::file, 10, "Select &Browser..."),
        item(menus::file, 15, "&Clear Browser"),
        item(menus::file, 20, "Select E&ditor", [](MainForm&) { select_html_editor(); }),
        item(menus::file, 25, "Clea&r Editor", [](MainForm&) { clear_html_editor(); }),
        item(menus::file, 30, "Editor's Command Line Parameters", [](MainForm&) { edit_editor_command_line(); }),
        item(menus::file, 40, "&Locate Local Files", &pressLocalFile),
        separator(menus::file),
        item(menus::file, 45, "Create &HTML File",
             [](MainForm& f) {
                 // The temporary run returned by start_page_run lives until the end of the full
                 // expression, so it outlives the whole runLocked call.
                 if (f.m_itemlist->count() == 0)
                     warn_and_show_status(QStringLiteral("There are no files loaded to create an html."));
                 else
                     // Through the driver, which readies the list and the folder,
                     // with the advanced writer whatever button was pressed last.
                     f.runLocked(*start_page_run(f.pageLists(), QStringLiteral("advhtml")), &go_create_html);
             }),
        item(menus::file, 47, "Simple Images",
             [](MainForm& f) {
                 // Same empty-list guard as View Images, but it opens the simple viewer instead.
                 if (f.m_itemlist->count() == 0)
                     warn_and_show_status(QStringLiteral("No files are loaded to view."));
                 else
                     f.showSimpleView();
             }),
        item(menus::file, 50, "View Images", [](MainForm& f) { commands().press(f, QStringLiteral("viewfiles")); }),
        item(menus::file, 60, "L&ogo", [](MainForm& f) { f.selectLogo(); }),
        item(menus::file, 65, "Clear Lo&go", [](MainForm& f) { f.clearLogo(); }),
        item(menus::file, 70, "Bac&kground Color", [](MainForm& f) { f.chooseBackgroundColor(); }),
        item(menus::file, 80, "Clear &File List", [](MainForm& f) { f.clearFileList(); }),
        separator(menus::file),
        item(menus::file, 90, "&Exit", [](MainForm& f) { finishup(&f); }),

        barItem(menus::app, "&Applications", [](MainForm&) { EditorSetting().show(); }),

        menu(menus::options, "&Options"),
        item(menus::options, 0, "HTML", [](MainForm&) { HtmlOptions::showModally(); }),
        item(menus::options, 1, "Locate Local Files", &pressLocalFile),
        checkable(menus::options, 3, "&Clipboard Conversion",
                  [](MainForm& f) { f.setClipboardConversion(f.menuItem(menus::options, 3)->isChecked()); }),
        item(menus::options, 4, "Image Catalog",
             [](MainForm& f) {
                 // The catalog starts from the current entries. The main list is replaced only
                 // when newMainList holds a list; otherwise it is left as it was.
                 viewer::LibraryCatalog catalog;
                 catalog.Form_Load(listEntries(*f.m_itemlist));
                 catalog.show();
                 if (const std::optional<QStringList>& entries = catalog.newMainList()) {
                     f.m_itemlist->clear();
                     f.m_itemlist->addItems(*entries);
                 }
             }),
        checkable(menus::options, 5, "Image Window", &imageWindowOption_Click),
        item(menus::options, 6, "Slides", [](MainForm&) { SlideOptions::showModally(); }),
        submenu(menus::options, 80, "Thumbnails", menus::thumbs),
        item(menus::thumbs, 5, "Background Color", [](MainForm& f) { f.chooseThumbnailColor(); }),
        item(menus::options, 85, "Use Virtual Directory", [](MainForm& f) { f.useVirtualDirectory(); }),

        menu(menus::output, "O&utput"),
        // The page items run as their toolbar buttons do, each writing the page
        // it names, and leave the last toolbar key alone.
        item(menus::output, 5, "Advanced HTML", [](MainForm& f) { commands().press(f, QStringLiteral("advhtml")); }),
        item(menus::output, 40, "Proof Sheet"),
        item(menus::output, 50, "Quick HTML", [](MainForm& f) { commands().press(f, QStringLiteral("quickhtml")); }),
        item(menus::output, 60, "Simple HTML",
             [](MainForm& f) { commands().press(f, QStringLiteral("simplehtml")); }),
        item(menus::output, 65, "Slide Show", [](MainForm& f) { commands().press(f, QStringLiteral("slideshow")); }),
        item(menus::output, 80, "Vertically Aligned HTML",
             [](MainForm& f) { commands().press(f, QStringLiteral("full_image")); }),

        menu(menus::help, "&Help"),
        // The help is the program's own HTML help, in the browser.
        item(menus::help, 0, "&Contents...", [](MainForm& f) { f.openHelp(); }),
        item(menus::help, 2, "&Search For Help On", [](MainForm& f) { f.openHelp(); }),
        item(menus::help, 3, "Help File (HTML format)", [](MainForm& f) { f.openHelp(); }),
        separator(menus::help, 4),
        separator(menus::help, 8),
        submenu(menus::help, 9, "On-Line Web Pages", menus::helpOnline),
        item(menus::help, 14, "&About", [](MainForm&) { AboutBox().show(); }),

        popup(menus::itemList, "Item List Menu"),
        item(menus::itemList, 5, "Associate Text", [](MainForm& f) { f.associateCurrentText(); }),
        item(menus::itemList, 25, "Open using associated application", [](MainForm& f) { f.openCurrentEntry(); }),
    });
    // Every caller gets this one shared table.
    return table;
}

// Ignored while a run is in progress. The key is recorded as last_toolbar_key before the press;
// menu items that call press directly skip this method and leave it unchanged. Afterwards toolbar
// button 1 is unchecked, whichever button was pressed.
void MainForm::Toolbar1_ButtonClick(QAction* button)
{
    // m_run is non-null only inside runLocked. A click delivered while the writer lets events
    // through is dropped rather than starting a second run.
    if (m_run)
        return;
    const QString key = button->data().toString();
    program().last_toolbar_key = key;
    commands().press(*this, key);
    toolbarButton(1)->setChecked(false);
}

// Same guard as the toolbar: no menu handler runs while a page run is in progress.
void MainForm::runMenuItem(const QString& menu, int index)
{
    if (m_run)
        return;
    commands().click(*this, menu, index);
}

// items and selected are parallel lists: index i of each describes row i. templist and
// o_original_location are handed over as pointers to this window's own members, so the run writes
// into them directly and the lists must not outlive the form.
PageLists MainForm::pageLists()
{
    PageLists lists;
    for (int i = 0; i < m_itemlist->count(); ++i) {
        lists.items.append(m_itemlist->item(i)->text());
        lists.selected.append(m_itemlist->item(i)->isSelected());
    }
    lists.listVisible = !inLogoView();
    lists.templist = &templist;
    lists.o_original_location = &o_original_location;
    return lists;
}

// Returns the row of the first selected entry, or -1 when none is selected; callers only test
// whether it is negative.
int MainForm::firstSelected() const
{
    for (int i = 0; i < m_itemlist->count(); ++i) {
        if (m_itemlist->item(i)->isSelected())
            return i;
    }
    return -1;
}

// Each run starts from a fresh snapshot of the list, its selection and the window's state.
std::unique_ptr<PageRun> MainForm::startRun(const QString& key)
{
    return start_page_run(pageLists(), key);
}

// withRules sets whether the horizontal rule prompt is shown. internetReady can only turn the
// run's flag on; when false, the value start_page_run chose is kept.
void MainForm::runPage(const QString& key, void (*writer)(PageRun&), bool withRules, bool internetReady)
{
    const auto run = startRun(key);
    run->prompt().o_use_hr.visible = withRules;
    // The vertically aligned page button always writes for the internet directory.
    if (internetReady)
        run->internetReady = true;
    runLocked(*run, writer);
}

// Disables input, publishes the run in m_run, runs the writer, then restores everything.
void MainForm::runLocked(PageRun& run, void (*writer)(PageRun&))
{
    // The run lets the window repaint while it works; a second run or an
    // option dialog started meanwhile would share its lists and settings.
    m_toolbar->setEnabled(false);
    menuBar()->setEnabled(false);
    // Set after the controls are disabled and cleared by the guard, so m_run never outlives the
    // run it points to.
    m_run = &run;
    {
        // The guard also fires if the writer throws, so the controls cannot be left disabled.
        const auto reenable = qScopeGuard([this] {
            m_run = nullptr;
            m_toolbar->setEnabled(true);
            menuBar()->setEnabled(true);
        });
        // The writer runs synchronously; this call returns only when the page is finished or
        // stopped.
        writer(run);
    }
    // The window was closed meanwhile: the run has stopped, and the program
    // ends now, saving the settings with what the run recorded.
    if (m_endAfterRun)
        finishup(this);
}

// The target's two callbacks let the loader clear this window's list and append entries one at a
// time.
void MainForm::loadProfile()
{
    const FileListTarget target{[this] { m_itemlist->clear(); },
                                [this](const QString& entry) { m_itemlist->addItem(entry); }};
    // The logo stays where it is: only the lists come back into view.
    if (load_file_list_profile(target))
        setListsVisible(true);
}

// Shared by the delete and remove buttons; only deleteFiles decides whether files leave the disk.
void MainForm::deleteOrRemove(bool deleteFiles)
{
    const QString title = program().product_title;
    // With nothing selected the user is warned and no question is asked.
    if (firstSelected() < 0) {
        warn(noSelection);
        platform::show_status(QString());
        return;
    }
    const QString question =
        deleteFiles ? QStringLiteral("You are about to delete the selected file(s).  Are you sure this is what "
                                     "you want to do?")
                    : QStringLiteral("You are about to remove the selected file(s) from the list.  This option "
                                     "does not physically remove the files from the disk drive.  Are you sure "
                                     "this is what you want to do?");
    // Only a Yes answer goes on; any other answer falls through to clearing the status line.
    if (platform::msgbox(question, platform::MsgBox::YesNo + platform::MsgBox::Question, title) ==
        platform::MsgBox::Yes) {
        // Failures are prepended while the loop runs backward, so they end in list order: if rows
        // 2 and 5 fail, row 5 is added first, then row 2 goes in front, giving 2, 5.
        QStringList notDeleted;
        // From the last entry down, so removals do not shift entries still to be visited.
        for (int i = m_itemlist->count() - 1; i >= 0; --i) {
            QListWidgetItem* item = m_itemlist->item(i);
            if (!item->isSelected())
                continue;
            const QString path = item->text();
            // Removing only drops the entry; the file is never touched.
            if (!deleteFiles) {
                delete m_itemlist->takeItem(i);
                platform::show_status(QStringLiteral("Removing %1.").arg(path));
                continue;
            }
            // The name as it is: trimmed, or spelt with a replacement
            // character, it may lead to another file.
            if (platform::hasUndecodableName(path)) {
                notDeleted.prepend(path + QStringLiteral(": ") + viewer::undecodable_name_reason());
                continue;
            }
            const QFileInfo info(path);
            // A file that is gone only loses its entry; one that cannot be
            // deleted keeps it, and the user is told at the end.
            if ((info.exists() || info.isSymLink()) && !viewer::real_file_system().remove(info.filePath(), nullptr)) {
                notDeleted.prepend(path);
                continue;
            }
            delete m_itemlist->takeItem(i);
            platform::show_status(QStringLiteral("Deleting %1.").arg(path));
        }
        // One warning at the end lists every file that could not be deleted, each on its own line.
        if (!notDeleted.isEmpty())
            warn(QStringLiteral("These files could not be deleted:\n%1").arg(notDeleted.join(u'\n')));
    }
    // Reached on every path past the selection check, whatever the answer was.
    platform::show_status(QString());
}

void MainForm::showSimpleView()
{
    viewer::SimpleView::showModally(listEntries(*m_itemlist));
}

// Warns and stops when nothing is selected; otherwise opens an editor for each selected entry.
void MainForm::associateText()
{
    if (firstSelected() < 0) {
        warn(noSelection);
        return;
    }
    // One editor after the other, in list order.
    for (int i = 0; i < m_itemlist->count(); ++i) {
        if (m_itemlist->item(i)->isSelected())
            AssocText::edit(QStringLiteral("main"), m_itemlist->item(i)->text());
    }
}

// The list is replaced only when the viewer returns one; an empty optional leaves it unchanged.
void MainForm::viewImages()
{
    if (const std::optional<QStringList> list = viewer::ViewImages::showModally(listEntries(*m_itemlist))) {
        m_itemlist->clear();
        m_itemlist->addItems(*list);
    }
}

// With no current item the editor is given an empty string.
void MainForm::associateCurrentText()
{
    const QListWidgetItem* current = m_itemlist->currentItem();
    AssocText::edit(QStringLiteral("main"), current ? current->text() : QString());
}

} // namespace mosaicon
