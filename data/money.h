#pragma once
// Money texts: "$" and two decimals in the user's locale, read back by the
// one number rule of localenumber.h.

#include "data/localenumber.h"
