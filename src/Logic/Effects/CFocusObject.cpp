/*
 * Supplies pooled validity tokens that start out valid, and counts the live ones.
 */
#include "Logic/Effects/CFocusObject.h"

int CFocusObject::InstancesCount = 0;
Memory::CPool<CFocusObject, 1024> CFocusObject::foPool;

CFocusObject::CFocusObject() : mValid(true) { ++InstancesCount; }

CFocusObject::~CFocusObject() { --InstancesCount; }

CFocusObject* CFocusObject::Alloc() { return foPool.Alloc(); }
