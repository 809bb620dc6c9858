/*
 * Fails a content load by throwing a ContentError that joins the field's name onto the location of
 * its record.
 */
#include "engine/physics/content_check.h"

#include "engine/content_error.h"
#include "engine/field_io.h"

namespace engine::physics {

void fail_field(const LoadContext& ctx, const std::string& at, std::string_view field,
                const std::string& expected) {
    throw ContentError(ctx.file, join_pointer(at, field), "expected " + expected);
}

}  // namespace engine::physics
