// What a pooled object knows of its pool: where to give itself back.
#pragma once

namespace Memory {

class CPoolBase
{
public:
    virtual ~CPoolBase() = default;
    virtual void DeallocMe(void* obj) = 0;
};

}  // namespace Memory
