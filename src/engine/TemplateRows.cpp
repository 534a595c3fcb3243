/*
 * Renames a copied row's parts by walking its whole subtree, swapping the template's prefix for
 * the row's own name, so the row must have its final name first.
 */
#include "engine/TemplateRows.h"

namespace quorvane {

namespace {

// Names the parts below `parent`, however deep, after the row.
void NamePartsBelow(Element& parent, const std::string& templatePrefix, const std::string& rowName) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Element* part = parent.GetChild(i);
        std::string_view role = part->name;
        // A bare role has no prefix and is kept whole: under row "ShopItem_3", both
        // "ShopItem.Price" and "Price" become "ShopItem_3.Price".
        if (role.starts_with(templatePrefix)) {
            role.remove_prefix(templatePrefix.size());
        }
        part->name = TemplateRows::PartName(rowName, role);
        NamePartsBelow(*part, templatePrefix, rowName);
    }
}

}  // namespace

std::string TemplateRows::PartName(std::string_view row, std::string_view role) {
    std::string name(row);
    name += '.';
    name += role;
    return name;
}

void TemplateRows::NameParts(Element& row, std::string_view templateName) {
    NamePartsBelow(row, PartName(templateName, ""), row.name);
}

}  // namespace quorvane
