#pragma once

class QString;

namespace mosaicon {

class PageRun;

// The pages written from copies of the list's images and their thumbnails,
// each by its own writer (see create_html_page).
enum class PageKind { Advanced, VerticallyAligned };

// Copies the run's working list of images into the run's folder with their
// thumbnails, on workers beside the window; the working list then names the
// copies, and the run records their sizes. False when a copy or a thumbnail
// could not be written (the run has said so), or the user left. The first
// step of every page kind above; its thumbnail records reach the settings
// file with the caller's ProfileBatch.
bool copy_with_thumbnails(PageRun& run);

// The create-HTML driver: readies the working list and the folder, copies
// the list's images with their thumbnails, then writes the page of that kind.
void create_html_page(PageRun& run, PageKind kind);

// The page kind a toolbar button's key names: the advanced page for
// "advhtml", the vertically aligned page for any other.
PageKind page_kind_for_key(const QString& toolbarKey);

// The driver for the page the run's toolbar key names.
void go_create_html(PageRun& run);

} // namespace mosaicon
