/*
 * Gathers the gallery's pages in one shared list, created on first use so that static pages can
 * join it whatever order their files initialise in.
 */
#include "GallerySheet.h"

GallerySheet::GallerySheet (const char* sheetName, Render renderSheet)
    : name (sheetName), render (std::move (renderSheet))
{
    all().push_back (this);
}

std::vector<const GallerySheet*>& GallerySheet::all()
{
    static std::vector<const GallerySheet*> sheets;
    return sheets;
}
