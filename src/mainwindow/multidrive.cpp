/*
 * A dialog for building a file list from several folders: folders are gathered into a directory
 * list, then searched for the chosen pattern, and the matches collect in a file list. On opening,
 * Form_Load saves the main window's item list in m_opening, copies it into the file list and moves
 * to the main window's folder. OK copies the file list into the main window, and Cancel puts back
 * m_opening. Searches run inside add_files with m_searching set; meanwhile only the buttons that
 * end a search act, and OK or Cancel wait in m_afterSearch until the search returns.
 * keep_processing is the stop flag read by searches and profile loading, and folder, drive and
 * pattern changes are copied to the main window through m_main.
 */
#include "mainwindow/multidrive.h"

#include "mainwindow/mainform.h"

#include "settings/dirprofile.h"
#include "settings/profiles.h"
#include "settings/program.h"
#include "settings/warning.h"

#include "platform/events.h"
#include "platform/foldersearch.h"
#include "platform/ui.h"
#include "platform/widgets/centerform.h"
#include "platform/widgets/dirlistbox.h"
#include "platform/widgets/drivelistbox.h"
#include "platform/widgets/menutree.h"
#include "platform/widgets/registerdialog.h"
#include "platform/widgets/widgetui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <functional>
#include <type_traits>
#include <utility>

namespace mosaicon {

// The main window's localfile button shows this form modally and unloads it afterward.
platform::Form<MultiDrive> frm_multi_drive;

namespace {

// Check boxes hold 0 (clear), 1 (checked) or 2 (greyed).
int checkValue(const QCheckBox* box)
{
    // A tristate box left greyed reads as 2; any state other than checked or partly checked reads
    // as 0.
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Tristate must be on before a partly checked state can be set; it is never turned back off here.
// Any value other than 1 or 2 clears the box.
void setCheckValue(QCheckBox* box, int value)
{
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
}

} // namespace

// m_main is null when the main form view is not a MainForm; every use below checks for that first.
MultiDrive::MultiDrive(QWidget* parent)
    : QDialog(parent), m_main(dynamic_cast<MainForm*>(platform::mainFormView()))
{
    setObjectName(QStringLiteral("FORM_MULTI_DRIVE"));
    setWindowTitle(QStringLiteral("Add From Sub-Directories/Multi-Drives"));
    buildControls();
    connect(m_source, &BrowsePanel::driveChosen, this, &MultiDrive::filedrive_Change);
    connect(m_source, &BrowsePanel::directoryChanged, this, &MultiDrive::filedir_Change);
    connect(m_source, &BrowsePanel::patternChosen, this, &MultiDrive::filefilter_Click);
    // A running search shows its queue and results in these lists as it goes.
    connect(m_dirs, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click removes the current row, but not while a search is filling the lists.
        if (!m_searching)
            removeCurrent(m_dirs);
    });
    connect(m_fles, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_searching)
            removeCurrent(m_fles);
    });
    Form_Load();
}

// Slot is either a member function pointer, called on this dialog, or any callable taking no
// arguments; if constexpr picks the matching call at compile time.
template <class Slot>
QPushButton* MultiDrive::addButton(const char* objectName, const char* caption, Slot slot)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(objectName));
    // With auto-default off, Enter in the editable pattern box does not also press a button.
    b->setAutoDefault(false);
    // While a search runs only the buttons that end it act; the others would
    // edit lists the search is filling.
    const bool endsSearch =
        QByteArrayView(objectName) == "Command11" || QByteArrayView(objectName) == "Command12" ||
        QByteArrayView(objectName) == "Command13" || QByteArrayView(objectName) == "Command5";
    connect(b, &QPushButton::clicked, this, [this, slot, endsSearch] {
        if (m_searching && !endsSearch)
            return;
        if constexpr (std::is_member_function_pointer_v<Slot>)
            (this->*slot)();
        else
            slot();
    });
    // Kept so that button() can find a button by its object name.
    m_buttons.append(b);
    return b;
}

// A linear search by object name; returns null when no button has that name.
QPushButton* MultiDrive::button(const QString& objectName) const
{
    for (QPushButton* b : m_buttons) {
        if (b->objectName() == objectName)
            return b;
    }
    return nullptr;
}

void MultiDrive::buildControls()
{
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromUtf8(name));
        return w;
    };
    // The browse panel supplies the drive, folder and pattern controls that filedrive, filedir and
    // filefilter return.
    m_source = new BrowsePanel(this);
    // A typed pattern is searched for; Enter applies it to the lists too.
    m_source->filefilter()->setEditable(true);
    m_source->filefilter()->setInsertPolicy(QComboBox::NoInsert);
    m_selecteddirs = new QGroupBox(this);
    named(m_selecteddirs, "selecteddirs");
    m_dirs = new QListWidget(m_selecteddirs);
    named(m_dirs, "dirs");
    m_selectedfiles = new QGroupBox(this);
    named(m_selectedfiles, "selectedfiles");
    m_fles = new QListWidget(m_selectedfiles);
    named(m_fles, "fles");
    m_dirs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A search adds to these lists in batches; with rows of one height the
    // view lays them out without measuring every entry again each time.
    m_dirs->setUniformItemSizes(true);
    m_fles->setUniformItemSizes(true);
    m_subdir = new QCheckBox(QStringLiteral("Look In Sub-Dirs"), this);
    named(m_subdir, "subdir");
    m_dups = new QCheckBox(QStringLiteral("Allow Duplicates"), this);
    named(m_dups, "o_fle_dups");
    m_volume = new QCheckBox(QStringLiteral("Add Volume ID"), this);
    named(m_volume, "volume_id");

    auto* source = new QVBoxLayout;
    source->addWidget(m_source, 1);
    source->addWidget(addButton("Command1", "Add To Directory List", &MultiDrive::add_directory));
    source->addWidget(m_subdir);

    auto* dirBox = new QVBoxLayout(m_selecteddirs);
    dirBox->addWidget(m_dirs);
    dirBox->addWidget(
        addButton("Command4", "Remove Directory", [this] { removeSelected(m_dirs); }));
    dirBox->addWidget(addButton("Command6", "Clear List", [this] {
        m_dirs->clear();
        update_captions();
    }));
    dirBox->addWidget(
        addButton("Command3", "Save Directory Profile", &MultiDrive::saveDirectoryProfile));
    dirBox->addWidget(
        addButton("Command2", "Load Directory Profile", &MultiDrive::loadDirectoryProfile));

    auto* fileBox = new QVBoxLayout(m_selectedfiles);
    fileBox->addWidget(m_fles);
    fileBox->addWidget(addButton("Command8", "Remove File", [this] { removeSelected(m_fles); }));
    fileBox->addWidget(addButton("Command7", "Clear List", &MultiDrive::clearFiles));
    fileBox->addWidget(addButton("Command10", "Save File Profile",
                                 [this] { save_file_list_profile(entries(m_fles)); }));
    fileBox->addWidget(addButton("Command9", "Load File Profile", [this] {
        // The flag is reset first, then read by the loader through the predicate, so a stop left
        // over from earlier does not end this load at once.
        keep_processing = true;
        load_file_list_profile({[this] { m_fles->clear(); },
                                [this](const QString& entry) { m_fles->addItem(entry); }},
                               [this] { return keep_processing; });
        update_captions();
    }));

    auto* row = new QHBoxLayout;
    row->addWidget(m_dups);
    row->addWidget(m_volume);
    row->addStretch(1);
    row->addWidget(addButton("Command5", "Add To File List", &MultiDrive::add_files));
    row->addWidget(
        addButton("Command11", "Stop Processing", &MultiDrive::stopProcessing));
    row->addWidget(addButton("Command12", "OK", &MultiDrive::ok));
    row->addWidget(addButton("Command13", "Cancel", &MultiDrive::cancel));

    auto* lists = new QHBoxLayout;
    lists->addLayout(source, 1);
    lists->addWidget(m_selecteddirs, 1);
    lists->addWidget(m_selectedfiles, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenu());
    layout->addLayout(lists, 1);
    layout->addLayout(row);
    // The starting size only; the layouts share extra width equally among the three columns.
    resize(1040, 463);
}

// The File menu has the platform cancel row, which runs cancel, and an Exit item at index 99 that
// runs ok and so keeps the file list.
QMenuBar* MultiDrive::buildMenu()
{
    using Row = platform::CommandRow<MultiDrive>;
    static const Row rows[] = {
        {{"menuFile", platform::MenuRow::heading, "&File"}},
        {platform::cancelRow, &MultiDrive::cancel},
        {{"menuFileItem", 99, "Exit"}, &MultiDrive::ok},
    };
    auto* bar = new QMenuBar(this);
    const platform::MenuTree menus(bar, std::span<const Row>(rows));
    // Each row's member function is called on this dialog when its action fires.
    menus.connectRows(std::span<const Row>(rows), this, [this](auto run) { (this->*run)(); });
    return bar;
}

// Also run from the constructor; it resets the stop flag, the lists and the browsing position.
void MultiDrive::Form_Load()
{
    Settings& s = settings();
    keep_processing = true;
    // Before the pattern below moves the main window's browsing.
    m_opening = m_main ? entries(m_main->itemlist()) : QStringList();
    m_source->setPatterns(MainForm::patterns(), s.last_image_type);
    platform::centerForm(this);
    m_dirs->clear();
    m_fles->clear();
    if (m_main) {
        // The main window's temporary and original location lists are cleared each time the dialog
        // opens.
        m_main->templist.clear();
        m_main->o_original_location.clear();
        m_fles->addItems(entries(m_main->itemlist()));
        // Open where the main window browses.
        const QString dir = m_main->filedir()->path();
        // The folder is set only when the drive change succeeds without a message; otherwise the
        // panel stays where it was.
        if (!dir.isEmpty() && m_source->setDriveQuietly(dir))
            filedir()->setPath(dir);
    }
    update_captions();
}

// Row texts in order; an empty widget gives an empty list.
QStringList MultiDrive::entries(const QListWidget* list) const
{
    QStringList result;
    result.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

// Refreshes the panel's caption and both group box counts.
void MultiDrive::update_captions()
{
    m_source->updateCaption();
    showCounts(m_dirs->count(), m_fles->count());
}

// Titles read, for example, "Directory List (3)" and "File List (120)".
void MultiDrive::showCounts(qsizetype dirs, qsizetype files)
{
    m_selecteddirs->setTitle(QStringLiteral("Directory List (%1)").arg(dirs));
    m_selectedfiles->setTitle(QStringLiteral("File List (%1)").arg(files));
}

// An empty path and a folder already listed, by exact case-sensitive match, are not added. The
// folder and drive are still saved to the settings either way.
void MultiDrive::add_directory()
{
    keep_processing = true;
    const QString dir = filedir()->path();
    if (!dir.isEmpty() &&
        m_dirs->findItems(dir, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        m_dirs->addItem(dir);
    update_captions();
    settings().last_directory = m_source->files().path();
    settings().last_drive = filedrive()->drive();
}

// If OK is pressed mid-search, ok stores itself in m_afterSearch and stops the search. When
// runSearch returns, m_searching is false again, so the stored ok runs here and completes
// normally. std::exchange clears the slot first, so it runs only once.
void MultiDrive::add_files()
{
    // One search at a time on the queue; a press during a search is refused.
    if (m_searching)
        return;
    runSearch();
    // OK or Cancel pressed during the search act now that it has stopped.
    if (const auto next = std::exchange(m_afterSearch, nullptr))
        (this->*next)();
}

void MultiDrive::runSearch()
{
    // The rollback restores m_searching when runSearch exits, before add_files checks
    // m_afterSearch.
    const QScopedValueRollback running(m_searching, true);
    keep_processing = true;
    update_captions();
    // The current folders form the search queue and the current files its starting results. A
    // greyed duplicates box counts as allowing duplicates.
    platform::FolderSearch search(
        entries(m_dirs), entries(m_fles),
        {filefilter()->currentText(), m_subdir->isChecked(), checkValue(m_dups) != 0});
    search.setKeepGoing([this] { return keep_processing; });
    // The lists take what was found in batches, a few times a second: each
    // batch costs the window a new layout and a repaint. Events run more
    // often, so that Stop Processing answers at once.
    m_shownSearched = 0;
    // showLists and the outer yield are locals captured by reference; both outlive search.run,
    // which is the only place they are called.
    std::function<void()> showLists =
        platform::throttledYield([this, &search] { showSearchProgress(search); }, 100);
    search.setYield(platform::throttledYield([&showLists] {
        showLists();
        platform::doEvents();
    }));
    {
        const platform::BusyCursor busy;
        search.run();
    }
    // One final update after the run, so the last batch appears even when the throttle skipped it.
    showSearchProgress(search);
    // The directory box ends on the last folder searched, as if it had
    // followed each one; its file list, its caption and the main window follow.
    if (!search.lastSearched().isEmpty())
        filedir()->setPath(search.lastSearched());
    update_captions();
    // full() is checked after the lists are shown, so the message appears over the partial
    // results.
    if (search.full())
        platform::msgbox(
            QStringLiteral("The maximum file count has been met.  Some of the files have not been "
                           "added to the list.  Suggestion:  change the file filter to narrow the "
                           "search."),
            platform::MsgBox::Exclamation, QStringLiteral("Maximum File Count"));
}

// Only the difference since the last call is applied. Example: shown folders A, B, C with
// m_shownSearched 0; the search has now searched 2 and its queue is C, A1, B1. Two rows leave the
// top, leaving C, then A1 and B1 are appended from queue.mid(1).
void MultiDrive::showSearchProgress(const platform::FolderSearch& search)
{
    // Nothing else edits the lists while a search runs, so they are the
    // search's queue and results as last shown: folders leave the top of the
    // queue and join its end, results only join the end.
    const QStringList& queue = search.queue();
    if (queue.isEmpty()) {
        m_dirs->clear();
    } else {
        const qsizetype left = search.searched() - m_shownSearched;
        // Clamped to the row count, so the view never removes more rows than it holds.
        if (left > 0)
            m_dirs->model()->removeRows(0, int(std::min<qsizetype>(left, m_dirs->count())));
        if (queue.size() > m_dirs->count())
            m_dirs->addItems(queue.mid(m_dirs->count()));
    }
    m_shownSearched = search.searched();
    const QStringList& results = search.results();
    if (results.size() > m_fles->count())
        m_fles->addItems(results.mid(m_fles->count()));
    showCounts(m_dirs->count(), m_fles->count());
}

// Walks backward so taking a row does not shift rows still to be visited.
void MultiDrive::removeSelected(QListWidget* list)
{
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected())
            delete list->takeItem(i);
    }
    update_captions();
}

// Nothing is removed when there is no current row, but the captions are refreshed anyway.
void MultiDrive::removeCurrent(QListWidget* list)
{
    if (list->currentRow() >= 0)
        delete list->takeItem(list->currentRow());
    update_captions();
}

// Each folder change is copied to the main window's folder box.
void MultiDrive::filedir_Change()
{
    if (m_main)
        m_main->filedir()->setPath(filedir()->path());
    update_captions();
}

// When the panel cannot follow the new drive, its error is shown and the main window's drive is
// left alone.
void MultiDrive::filedrive_Change()
{
    if (!m_source->followDrive()) {
        inform(filedir()->errorString());
        return;
    }
    if (m_main)
        m_main->filedrive()->setDrive(filedrive()->drive());
}

void MultiDrive::filefilter_Click()
{
    if (m_main) {
        const QString pattern = filefilter()->currentText();
        // If the main window has no such pattern, findText gives -1 and the main window's box is
        // left with no current item before its handler runs.
        m_main->filefilter()->setCurrentIndex(
            m_main->filefilter()->findText(pattern, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_main->filefilter_Click();
    }
    update_captions();
}

// Before both lists are cleared, the main window's temporary and original location lists each
// receive the file list being cleared.
void MultiDrive::clearFiles()
{
    if (m_main) {
        m_main->templist = entries(m_fles);
        m_main->o_original_location = m_main->templist;
        m_main->itemlist()->clear();
    }
    m_fles->clear();
    update_captions();
}

void MultiDrive::stopProcessing()
{
    keep_processing = false;
}

// Every way of closing sets the stop flag first, so a search or profile load that checks it ends.
void MultiDrive::done(int result)
{
    stopProcessing();
    QDialog::done(result);
}

// Escape and the window's close button call reject, so they go through cancel, including its
// deferral during a search.
void MultiDrive::reject()
{
    cancel();
}

void MultiDrive::ok()
{
    // During a search ok cannot finish yet: it stops the search and add_files runs it again
    // afterward.
    if (m_searching) {
        m_afterSearch = &MultiDrive::ok;
        stopProcessing();
        return;
    }
    // An empty file list leaves the main window's list as it was.
    if (m_main && m_fles->count() > 0) {
        m_main->itemlist()->clear();
        m_main->itemlist()->addItems(entries(m_fles));
        // All four browsing controls come back, the pattern list too.
        m_main->showListView();
        m_main->setBackgroundColor(12632256);
    }
    // Pending events are processed before the dialog's lists are cleared and the settings saved.
    platform::doEvents();
    m_dirs->clear();
    m_fles->clear();
    Settings& s = settings();
    s.last_drive = filedrive()->drive();
    s.last_directory = filedir()->path();
    s.last_image_type = filefilter()->currentText();
    done(QDialog::Accepted);
}

void MultiDrive::cancel()
{
    if (m_searching) {
        m_afterSearch = &MultiDrive::cancel;
        stopProcessing();
        return;
    }
    // Cancel restores only the item list; folder, drive and pattern changes already copied to the
    // main window stay.
    m_dirs->clear();
    m_fles->clear();
    // The main window keeps the folder and pattern it followed this window
    // to, but gets back the file list it had, whatever happened meanwhile.
    if (m_main) {
        m_main->itemlist()->clear();
        m_main->itemlist()->addItems(m_opening);
    }
    done(QDialog::Rejected);
}

// The check boxes are saved as 0, 1 or 2 through checkValue.
void MultiDrive::saveDirectoryProfile()
{
    DirectoryProfile profile;
    profile.filter = filefilter()->currentText();
    profile.subdir = checkValue(m_subdir);
    profile.volume = checkValue(m_volume);
    profile.dirs = entries(m_dirs);
    save_directory_profile(profile);
}

void MultiDrive::loadDirectoryProfile()
{
    // If no profile is loaded, both lists stay as they are.
    const std::optional<DirectoryProfile> profile = load_directory_profile();
    if (!profile)
        return;
    m_dirs->clear();
    m_fles->clear();
    // The saved pattern is applied only if the pattern box already offers it; an unknown pattern
    // leaves the current one.
    if (profile->hasFilter) {
        if (filefilter()->findText(profile->filter, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            m_source->setPatterns(MainForm::patterns(), profile->filter);
    }
    if (profile->hasSubdir)
        setCheckValue(m_subdir, profile->subdir);
    if (profile->hasVolume)
        setCheckValue(m_volume, profile->volume);
    m_dirs->addItems(profile->dirs);
    update_captions();
    // Browses to the profile's first folder, if any, when its drive can be set without a message.
    if (!profile->dirs.isEmpty() && m_source->setDriveQuietly(profile->dirs.first()))
        filedir()->setPath(profile->dirs.first());
}

// Registers this dialog under the same object name the constructor sets.
void registerMultiDrive()
{
    platform::registerSelfShownWindow<MultiDrive>(QStringLiteral("FORM_MULTI_DRIVE"));
}

} // namespace mosaicon
