// Base of objects made by a CPool; the pool binds itself to each object it makes.
#pragma once

namespace Memory {

class CPoolBase;

class CPoolable
{
public:
    virtual ~CPoolable() = default;
    virtual void Bind(CPoolBase*) {}
};

}  // namespace Memory
