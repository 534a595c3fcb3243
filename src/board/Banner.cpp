/*
 * Writes a header's text into its label, if one is set.
 */
#include "board/Banner.h"

#include "engine/Text.h"

namespace quorvane {

void Banner::SetUp(const std::string& info) {
    if (infoTxt != nullptr) {
        infoTxt->text = info;
    }
}

}  // namespace quorvane
