#pragma once

#include <string>
#include <string_view>

#include "engine/Element.h"

namespace quorvane {

// Rows copied from a template: every part of a row is named "<row>.<role>", so that each row's parts
// can be told apart by name and a row finds its own parts by their role. In the template a part is
// named "<template>.<role>" (or by its bare role), so the template finds its parts the same way.
class TemplateRows {
  public:
    // The name of the part that plays `role` in the row (or template) named `row`.
    static std::string PartName(std::string_view row, std::string_view role);
    // Names every part below `row` after the row: a part named "<templateName>.<role>" in the template,
    // or by its bare role, becomes "<row name>.<role>".
    static void NameParts(Element& row, std::string_view templateName);
    // The part of type T that plays `role` in `row`, or null.
    template <class T>
    static T* FindPart(Element& row, std::string_view role) {
        return row.FindAs<T>(PartName(row.name, role));
    }
};

}  // namespace quorvane
