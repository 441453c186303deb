#pragma once
// Placeholder: the TrueType name reader is being written.
