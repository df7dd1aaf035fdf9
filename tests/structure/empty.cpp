// The shared objects of the layering check take all their code from the
// core library they wrap.
