// Standard Base64 (with padding), used to carry one built page inside another.
#pragma once
#include <string>
#include <string_view>

std::string base64Encode(std::string_view bytes);
