#pragma once

// A settings page that holds a working copy of a theme section. A reader that fills a page's copy
// refreshes the page's preview through this.
class IThemePage
{
public:
    virtual ~IThemePage() = default;
    virtual void UpdatePreview() = 0;
};
