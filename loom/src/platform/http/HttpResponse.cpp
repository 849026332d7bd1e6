/*
 * Makes autoreleased responses, each holding the request it was created for in m_request.
 */
#include "loom/platform/HttpResponse.h"

namespace loom {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return createAutoreleased<HttpResponse>(request);
}

bool HttpResponse::init(HttpRequest* request) {
    m_request = request;
    return true;
}

}  // namespace loom
