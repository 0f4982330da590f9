#pragma once

#include "tools/contentc/Bitmap.h"

#include <string>
#include <vector>

namespace tools {

// Lays out labelled thumbnails on a grid, for reviewing a world's art at a glance.
class ContactSheet {
public:
    explicit ContactSheet(int cell = 160, int columns = 10) : _cell(cell), _columns(columns) {}
    void Section(const std::string& title);
    void Add(const std::string& label, const Bitmap& image);
    Bitmap Render(const std::string& heading) const;

private:
    struct Item {
        std::string label;
        Bitmap image;
        bool title = false;
    };
    int _cell;
    int _columns;
    std::vector<Item> _items;
};

}  // namespace tools
