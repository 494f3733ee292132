#pragma once

namespace convoy::content {

void RegisterStartupTemplate();

} // namespace convoy::content
