/*
 * Holds the behaviour behind the page prompt: the constructor loads both banners from the
 * settings, and the handlers for buttons, menu items and focus changes check, copy and clear
 * banners, set the run's flags and open option windows. Each side's banner lives in three places
 * kept in step: its text boxes, the shared settings and the *_banner_ref field that page writers
 * address. sideOf binds these together for one side, so each check runs the same way for both
 * sides. A banner picture that exists is copied into the output folder and is then referred to by
 * its bare file name.
 */
#include "pagekit/pageprompt.h"

#include "pagekit/pageblocks.h"
#include "pagekit/thumbnails.h"

#include "settings/program.h"
#include "settings/warning.h"

#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/windowregistry.h"

#include <QFileInfo>

#include <algorithm>

namespace mosaicon {

namespace {

// The banner box, its link box and the settings of one side.
struct BannerSide
{
    // References only: writing through a BannerSide changes the prompt and the settings directly,
    // so it must not outlive them.
    PagePrompt::TextBox& box;
    PagePrompt::TextBox& link;
    SettingText& banner;
    SettingText& bannerLink;
    QString& ref;
};

BannerSide sideOf(PagePrompt& prompt, PagePrompt::Side side)
{
    Settings& s = settings();
    if (side == PagePrompt::Side::Top)
        return {prompt.o_top_banner, prompt.o_top_link, s.top_banner, s.top_banner_link, prompt.top_banner_ref};
    return {prompt.o_bottom_banner, prompt.o_bottom_link, s.bottom_banner, s.bottom_banner_link,
            prompt.bottom_banner_ref};
}

int message(const QString& text, int style)
{
    return platform::msgbox(text, style, program().product_title);
}

} // namespace

// The top banner is loaded before the bottom one, so its messages come first.
PagePrompt::PagePrompt(QString folder, QObject* parent)
    : DialogValue(parent), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("frm_htmltitle"));
    loadBanner(Side::Top);
    loadBanner(Side::Bottom);
    height = loadedHeight;
}

// Puts a copy of the banner file into the output folder under its own name.
// A file of that name already there is the one used, never replaced; without
// an output folder nothing is copied, so no copy lands in the working folder.
void PagePrompt::copyBannerFile(const QString& path, const QString& fileName)
{
    if (m_folder.isEmpty())
        return;
    const QString target = platform::joinPath(m_folder, fileName);
    if (QFileInfo::exists(target))
        return;
    QString error;
    if (!platform::copyFile(path, target, &error))
        warn(QStringLiteral("The banner file %1 could not be copied into %2: %3")
                 .arg(path, m_folder, error));
}

// A side with no stored banner keeps its boxes as they are; otherwise the stored banner and link
// are checked as if the focus had left the box.
void PagePrompt::loadBanner(Side side)
{
    BannerSide s = sideOf(*this, side);
    if (s.banner.isEmpty())
        return;
    s.box.text = s.banner;
    s.link.text = s.bannerLink;
    checkBanner(side);
}

void PagePrompt::checkBanner(Side side)
{
    BannerSide s = sideOf(*this, side);
    const QString text = s.box.text;
    if (text.trimmed().isEmpty()) {
        s.box.text.clear();
        return;
    }

    // A match anywhere counts, with case ignored: "photo.JPG" and "a.gif.txt" are both taken as
    // local pictures.
    bool localFile = text.contains(QLatin1String(".gif"), Qt::CaseInsensitive) ||
                     text.contains(QLatin1String(".jpg"), Qt::CaseInsensitive);
    if (text.contains(QLatin1String("http://")) || text.contains(QLatin1String("ftp://")))
        localFile = false;

    if (localFile) {
        const QString path = text.trimmed();
        if (platform::file_exists(path)) {
            const QString fileName = platform::split_file_path(path).file_name;
            copyBannerFile(path, fileName);
            // The ref is the bare file name even when the copy was skipped or failed, because
            // pages sit in the output folder beside the copy.
            s.ref = fileName;
            s.banner = path;
        } else if (side == Side::Top) {
            const int answer =
                message(QStringLiteral(
                            "The file selected for the top banner does not exist.  If you "
                            "continue, the top banner will not be used.  Do you want to continue?"),
                        platform::MsgBox::YesNo + platform::MsgBox::Question);
            // Answering No leaves the box text and the earlier ref as they were.
            if (answer == platform::MsgBox::Yes) {
                s.box.text.clear();
                s.ref.clear();
            }
        } else {
            // The bottom side is only warned about; its box and ref are kept.
            warn(QStringLiteral("The bottom banner file does not exist."));
        }
        return;
    }

    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("http://")) || lower.contains(QLatin1String("ftp://"))) {
        s.ref = text;
        s.banner = text;
        return;
    }
    warn(QStringLiteral("You must select a file that is in GIF or JPG format."));
    s.box.text.clear();
    s.ref.clear();
    s.banner = QString();
}

// Acts only when the box is blank: the link box, the ref and the stored banner are then cleared
// too. A filled box is left alone.
void PagePrompt::clearBanner(Side side)
{
    BannerSide s = sideOf(*this, side);
    if (!s.box.text.trimmed().isEmpty())
        return;
    s.box.text.clear();
    s.link.text.clear();
    s.ref.clear();
    s.banner = QString();
}

// A banner box emptied without a focus change is caught here, before the writers read the prompt.
void PagePrompt::acceptAnswers()
{
    clearBanner(Side::Top);
    clearBanner(Side::Bottom);
    emit hidden();
}

void PagePrompt::selectTopBanner()
{
    banner_side = QStringLiteral("top");
    select_banner();
}

void PagePrompt::selectBottomBanner()
{
    banner_side = QStringLiteral("bottom");
    select_banner();
}

namespace {

// Escapes only when the box still holds exactly the proposed file name; e.g. "a&b.jpg" becomes
// "a&amp;b.jpg". Edited text goes in as markup, and an empty name_title never escapes.
QString asWritten(const QString& box, const QString& name_title)
{
    return !name_title.isEmpty() && box == name_title ? html_text(box) : box;
}

} // namespace

QString PagePrompt::titleHtml() const
{
    return asWritten(o_title.text, nameTitle);
}

QString PagePrompt::titleTagHtml() const
{
    return asWritten(o_title_tag.text, nameTitle);
}

void PagePrompt::clearText()
{
    o_title.text.clear();
    o_title_tag.text.clear();
}

// The flag is set before hiding, so the run finds it once show() returns.
void PagePrompt::b_cancel_exit_Click()
{
    page_prompt_cancel = true;
    emit hidden();
}

// Read when the next proposal fills the title boxes: while this is set, they keep their text.
void PagePrompt::o_default_Click()
{
    use_title_for_all = o_default.value;
}

void PagePrompt::o_top_banner_LostFocus()
{
    checkBanner(Side::Top);
}

void PagePrompt::o_bottom_banner_LostFocus()
{
    checkBanner(Side::Bottom);
}

// The link is stored as typed; write_banner escapes it only if it holds '"', '<' or '>'.
void PagePrompt::o_top_link_LostFocus()
{
    settings().top_banner_link = o_top_link.text;
}

void PagePrompt::o_bottom_link_LostFocus()
{
    settings().bottom_banner_link = o_bottom_link.text;
}

void PagePrompt::openColourOptions()
{
    openOptionWindow(QStringLiteral("frm_color"));
}

void PagePrompt::openPlacementOptions()
{
    openOptionWindow(QStringLiteral("frm_fullimage"));
}

void PagePrompt::openSlideShowOptions()
{
    openOptionWindow(QStringLiteral("frm_soptions"));
}

// The option windows live above this value; they are opened by name.
void PagePrompt::openOptionWindow(const QString& name)
{
    platform::openWindow(name);
}

// The stored banner links are left in the settings; only the boxes, the refs and the stored
// pictures are cleared.
void PagePrompt::clearBanners()
{
    o_top_banner.text.clear();
    o_top_link.text.clear();
    o_bottom_banner.text.clear();
    o_bottom_link.text.clear();
    Settings& s = settings();
    top_banner_ref.clear();
    s.top_banner = QString();
    bottom_banner_ref.clear();
    s.bottom_banner = QString();
}

void PagePrompt::show()
{
    platform::ui().showModal(objectName(), this);
}

// The size limit is the larger side of the box: a frame 3255 wide and 2055 high gives a box of
// 2975 by 1735 and a limit of 2975.
void PagePrompt::showPreview(const QString& image_path)
{
    const double boxWidth = Frame3.width - 280;
    const double boxHeight = Frame3.height - 320;
    o_image.setFitMode(platform::FitMode::OwnSize);
    // Decoding a large photo at preview size is much faster than at full size.
    const int limit = platform::pixelsTruncated(std::max(boxWidth, boxHeight));
    o_image.setSizeLimit(limit);
    // Beside the window all the same: a 24-megapixel photo would hold it up.
    platform::LoadedPicture preview;
    platform::runAnswering([&preview, &image_path, limit] {
        preview = platform::ImageControl::loadForDisplay(
            image_path, [limit](QSize natural) { return platform::ImageControl::limitedSize(natural, limit); });
    });
    // A picture that could not be loaded is not fitted.
    if (o_image.showLoaded(preview))
        fit_in_box(o_image, boxWidth, boxHeight);
}

// The picker reads banner_side, so the Select handlers set it first.
void PagePrompt::select_banner()
{
    select_banner_file(*this);
}

} // namespace mosaicon
