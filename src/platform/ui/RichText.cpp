/*
 * Registers RichText with Text's description, adding no fields.
 */
#include "platform/ui/RichText.h"

#include "platform/assets/TypeRegistry.h"

void RichText::Describe(TypeBuilder<RichText>& t) { t.Inherit<Text>(); }
